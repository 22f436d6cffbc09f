#include "platform/dispatch/GlobalQueue.h"

#include <thread>

#include "platform/dispatch/ProcessExit.h"

namespace platform::dispatch {

GlobalQueue::GlobalQueue(std::string label, int threads)
    : label_(std::move(label)), work_(std::make_shared<WorkQueue>()) {
  watchForProcessExit();
  // The threads hold the work, not the queue: they may still run while the process exits.
  for (int i = 0; i < threads; ++i) {
    std::thread([work = work_] {
      // Once the process exits no new job starts: it would run beside the destruction of the
      // process's objects, and its answer could no longer run.
      while (!processIsExiting()) {
        Block block = work->take();
        if (!block)
          break;
        block();
      }
    }).detach();
  }
}

GlobalQueue::~GlobalQueue() {
  work_->close();
}

void GlobalQueue::async(Block block) {
  if (processIsExiting())
    return;
  work_->push(std::move(block));
}

}  // namespace platform::dispatch
