#include "platform/dispatch/GlobalQueue.h"

namespace platform::dispatch {

GlobalQueue::GlobalQueue(std::string label, int threads) : label_(std::move(label)) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] {
      while (Block block = work_.take()) {
        block();
        block = nullptr;
      }
    });
  }
}

GlobalQueue::~GlobalQueue() {
  work_.close();
  for (auto& thread : threads_)
    thread.join();
}

void GlobalQueue::async(Block block) {
  work_.push(std::move(block));
}

}  // namespace platform::dispatch
