#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkQueue.h"

namespace platform::dispatch {

// A concurrent queue on a fixed pool of threads; it lives for the process.
class GlobalQueue final : public DispatchQueue {
 public:
  GlobalQueue(std::string label, int threads);
  ~GlobalQueue() override;

  void async(Block block) override;
  const std::string& label() const override { return label_; }

 private:
  std::string label_;
  WorkQueue work_;
  std::vector<std::thread> threads_;
};

}  // namespace platform::dispatch
