#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"

namespace platform::dispatch {

// The main run loop: runs the main queue's blocks and delayed blocks on the main thread, in the
// order of their due time and, for equal times, in the order they were scheduled (also across
// threads). Its clock is real or virtual (see useClock); with a virtual clock time moves only
// when the loop is run for a duration or until a condition holds.
class RunLoop {
 public:
  static RunLoop& main();

  // Scheduling; any thread. Once the process has begun to exit, blocks are dropped.
  void post(Block block);
  void postAfter(Duration delay, Block block);

  // The loop's clock, in seconds since the loop was created.
  TimePoint now() const;

  // Runs every block that is due now, including those that they schedule for now.
  void runUntilIdle();
  // Runs the loop for a span of its clock. With a virtual clock this returns at once, having
  // run everything due in the span in order, and the clock then reads now + span.
  void runFor(Duration span);
  // Runs the loop until the condition holds or the bound (on the loop's clock) has passed;
  // returns whether the condition holds. With a virtual clock the clock jumps to the next timer
  // only while no background work is in flight; otherwise the loop waits for that work.
  bool runUntil(const std::function<bool()>& condition, Duration bound);
  // Runs until stop() is called (the desktop shell).
  void run();
  void stop();

  // Wakes a loop that waits for work; any thread.
  void wake();

  // Blocks waiting to run: ready now, and due later.
  std::size_t pendingCount() const;

 private:
  RunLoop();

  struct Item {
    TimePoint due;
    std::uint64_t sequence;
    Block block;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  TimePoint clockNow() const;  // requires mutex_ for the virtual clock
  bool runOneDue(TimePoint limit);
  void waitForWork(TimePoint limit);

  const bool virtual_;
  const std::chrono::steady_clock::time_point origin_;
  mutable std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::priority_queue<Item, std::vector<Item>, Later> items_;
  std::uint64_t nextSequence_ = 0;
  TimePoint virtualNow_{0};
  bool stopped_ = false;
};

}  // namespace platform::dispatch
