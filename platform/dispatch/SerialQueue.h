#pragma once

#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"

namespace platform::dispatch {

// A serial queue on a thread of its own. Releasing the queue lets its thread finish the blocks
// already queued and end.
class SerialQueue final : public DispatchQueue {
 public:
  explicit SerialQueue(std::string label);
  ~SerialQueue() override;

  void async(Block block) override;
  const std::string& label() const override { return label_; }

  // Whether the calling thread is this queue's thread.
  bool isCurrent() const;

 private:
  struct State;
  std::string label_;
  std::shared_ptr<State> state_;
};

}  // namespace platform::dispatch
