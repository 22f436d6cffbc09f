#include "platform/dispatch/RunLoop.h"

#include <thread>

#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/ProcessExit.h"

namespace platform::dispatch {

namespace {
// A virtual-clock runUntil waits at most this long in wall time for background work, so that a
// test whose work never arrives fails instead of hanging.
constexpr auto kBackgroundWaitCap = std::chrono::seconds(60);
constexpr auto kBackgroundPoll = std::chrono::milliseconds(5);
}  // namespace

RunLoop& RunLoop::main() {
  // Never destroyed: background threads may still post to it while the process exits.
  static auto* loop = [] {
    watchForProcessExit();
    return new RunLoop;
  }();
  return *loop;
}

RunLoop::RunLoop()
    : virtual_(clockKind() == ClockKind::virtualTime), origin_(std::chrono::steady_clock::now()) {}

TimePoint RunLoop::clockNow() const {
  if (virtual_)
    return virtualNow_;
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - origin_);
}

TimePoint RunLoop::now() const {
  std::lock_guard lock(mutex_);
  return clockNow();
}

void RunLoop::post(Block block) {
  postAfter(Duration(0), std::move(block));
}

void RunLoop::postAfter(Duration delay, Block block) {
  // Once the process exits nothing runs the loop again: the block is dropped, on the posting
  // thread.
  if (processIsExiting())
    return;
  {
    std::lock_guard lock(mutex_);
    if (delay < Duration(0))
      delay = Duration(0);
    items_.push(Item{clockNow() + delay, nextSequence_++, std::move(block)});
  }
  wakeUp_.notify_all();
}

void RunLoop::wake() {
  wakeUp_.notify_all();
}

std::size_t RunLoop::pendingCount() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

// Runs the earliest block if it is due by `limit` (and by now, for a real clock); a virtual
// clock moves forward to the block's due time.
bool RunLoop::runOneDue(TimePoint limit) {
  Block block;
  {
    std::lock_guard lock(mutex_);
    if (items_.empty())
      return false;
    const Item& top = items_.top();
    if (top.due > limit || top.due > (virtual_ ? limit : clockNow()))
      return false;
    if (virtual_ && top.due > virtualNow_)
      virtualNow_ = top.due;
    block = std::move(const_cast<Item&>(top).block);
    items_.pop();
  }
  block();
  return true;
}

void RunLoop::waitForWork(TimePoint limit) {
  std::unique_lock lock(mutex_);
  if (virtual_) {
    wakeUp_.wait_for(lock, kBackgroundPoll);
    return;
  }
  TimePoint until = limit;
  if (!items_.empty() && items_.top().due < until)
    until = items_.top().due;
  const auto wait = until - clockNow();
  if (wait > Duration(0))
    wakeUp_.wait_for(lock, wait);
}

void RunLoop::runUntilIdle() {
  assertMainThread("RunLoop::runUntilIdle");
  while (runOneDue(now())) {
  }
}

void RunLoop::runFor(Duration span) {
  assertMainThread("RunLoop::runFor");
  const TimePoint end = now() + span;
  for (;;) {
    while (runOneDue(end)) {
    }
    if (virtual_)
      break;
    if (now() >= end)
      break;
    waitForWork(end);
  }
  if (virtual_) {
    std::lock_guard lock(mutex_);
    if (virtualNow_ < end)
      virtualNow_ = end;
  }
}

bool RunLoop::runUntil(const std::function<bool()>& condition, Duration bound) {
  assertMainThread("RunLoop::runUntil");
  const TimePoint end = now() + bound;
  const auto wallStart = std::chrono::steady_clock::now();
  for (;;) {
    while (runOneDue(now())) {
      if (condition())
        return true;
    }
    if (condition())
      return true;
    if (!virtual_) {
      if (now() >= end)
        return false;
      waitForWork(end);
      continue;
    }
    if (BackgroundActivity::inFlight() > 0) {
      if (std::chrono::steady_clock::now() - wallStart > kBackgroundWaitCap)
        return false;
      waitForWork(end);
      continue;
    }
    // Nothing in flight: jump to the next timer within the bound, or to the bound itself.
    if (!runOneDue(end)) {
      std::lock_guard lock(mutex_);
      if (virtualNow_ < end)
        virtualNow_ = end;
      return false;
    }
    if (condition())
      return true;
  }
}

void RunLoop::run() {
  assertMainThread("RunLoop::run");
  {
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_)
        return;
    }
    runFor(Duration(1.0 / 60.0));
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wakeUp_.notify_all();
}

}  // namespace platform::dispatch
