#pragma once

#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkQueue.h"

namespace platform::dispatch {

// A concurrent queue on a fixed pool of detached threads that hold its work: a released queue's
// threads finish the blocks already queued and end. The global queues live for the process.
class GlobalQueue final : public DispatchQueue {
 public:
  GlobalQueue(std::string label, int threads);
  ~GlobalQueue() override;

  void async(Block block) override;
  const std::string& label() const override { return label_; }

 private:
  std::string label_;
  std::shared_ptr<WorkQueue> work_;
};

}  // namespace platform::dispatch
