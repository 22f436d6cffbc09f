#include "platform/dispatch/SerialQueue.h"

#include <thread>

#include "platform/dispatch/WorkQueue.h"

namespace platform::dispatch {

struct SerialQueue::State {
  WorkQueue work;
  std::thread thread;
  std::thread::id threadId;
};

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), state_(std::make_shared<State>()) {
  // The thread holds the state, so it outlives this handle while blocks remain.
  state_->thread = std::thread([state = state_] {
    while (Block block = state->work.take()) {
      block();
      block = nullptr;  // release captures before waiting again
    }
  });
  state_->threadId = state_->thread.get_id();
}

SerialQueue::~SerialQueue() {
  state_->work.close();
  // A queue released by one of its own blocks cannot wait for itself.
  if (isCurrent()) {
    state_->thread.detach();
  } else {
    state_->thread.join();
  }
}

void SerialQueue::async(Block block) {
  state_->work.push(std::move(block));
}

bool SerialQueue::isCurrent() const {
  return std::this_thread::get_id() == state_->threadId;
}

}  // namespace platform::dispatch
