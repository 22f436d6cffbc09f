#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/dispatch/DispatchQueue.h"

namespace platform::dispatch {

// The FIFO of blocks that serial and global queues share; their threads take from it.
class WorkQueue {
 public:
  // Queues a block and counts it as background activity until it has run.
  void push(Block block);
  // Takes the next block, waiting for one; an empty block means the queue was closed and drained.
  Block take();
  void close();

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Block> blocks_;
  bool closed_ = false;
};

}  // namespace platform::dispatch
