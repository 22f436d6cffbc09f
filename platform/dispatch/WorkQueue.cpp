#include "platform/dispatch/WorkQueue.h"

#include <memory>

#include "platform/dispatch/BackgroundActivity.h"

namespace platform::dispatch {

void WorkQueue::push(Block block) {
  auto activity = std::make_shared<BackgroundActivity>();
  {
    std::lock_guard lock(mutex_);
    // The block and what it holds go before the activity does, so nobody waiting for the
    // activity to end sees it over while the block still holds its objects.
    blocks_.push_back([block = std::move(block), activity = std::move(activity)]() mutable {
      block();
      block = nullptr;
    });
  }
  ready_.notify_one();
}

Block WorkQueue::take() {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return closed_ || !blocks_.empty(); });
  if (blocks_.empty())
    return {};
  Block block = std::move(blocks_.front());
  blocks_.pop_front();
  return block;
}

void WorkQueue::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

}  // namespace platform::dispatch
