/*
 * Checks the main run loop on a virtual clock. Posts run on a later turn, in order. Timers fire by
 * due time and then in scheduling order. Draining leaves time unchanged. runUntil jumps to timers,
 * stops at its bound and waits for posts from other threads. Background blocks release what they
 * hold while still counted. Every post from many threads runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"

using namespace platform::dispatch;
using namespace std::chrono_literals;

namespace {
RunLoop& loop() {
  return RunLoop::main();
}
}  // namespace

TEST(RunLoop, AsyncRunsOnALaterTurnInSchedulingOrder) {
  std::vector<int> order;
  DispatchQueue::main().async([&] {
    order.push_back(1);
    // Posted while block 1 runs, so it lands after block 2, which was already queued.
    DispatchQueue::main().async([&] { order.push_back(3); });
  });
  DispatchQueue::main().async([&] { order.push_back(2); });
  // async only queues the block; nothing runs until the loop turns.
  EXPECT_TRUE(order.empty());
  loop().runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoop, VirtualDelaysFireByDueTimeThenSchedulingOrder) {
  std::vector<std::string> fired;
  const TimePoint start = loop().now();
  DispatchQueue::mainAfter(3s, [&] { fired.push_back("3s-a"); });
  DispatchQueue::mainAfter(0.1s, [&] { fired.push_back("0.1s"); });
  DispatchQueue::mainAfter(3s, [&] { fired.push_back("3s-b"); });
  DispatchQueue::mainAfter(2s, [&] {
    fired.push_back("2s");
    // Scheduled at 2 s for 1 s later: due with the 3 s ones, after them.
    DispatchQueue::mainAfter(1s, [&] { fired.push_back("2s+1s"); });
  });

  // Virtual time moves 1.5 s, so only the 0.1 s timer is due, and the clock stops exactly at the
  // bound.
  loop().runFor(1.5s);
  EXPECT_EQ(fired, (std::vector<std::string>{"0.1s"}));
  EXPECT_DOUBLE_EQ((loop().now() - start).count(), 1.5);

  // The second step reaches 3 s. Timers with the same due time fire in the order they were
  // scheduled, so 3s-a comes before 3s-b.
  loop().runFor(1.5s);
  EXPECT_EQ(fired, (std::vector<std::string>{"0.1s", "2s", "3s-a", "3s-b", "2s+1s"}));
}

TEST(RunLoop, RunUntilIdleDoesNotAdvanceTime) {
  bool fired = false;
  const TimePoint start = loop().now();
  DispatchQueue::mainAfter(0.5s, [&] { fired = true; });
  loop().runUntilIdle();
  EXPECT_FALSE(fired);
  // Pending timers don't count as work, so draining stops without moving the clock.
  EXPECT_EQ(loop().now(), start);
  loop().runFor(0.5s);
  EXPECT_TRUE(fired);
}

TEST(RunLoop, RunUntilJumpsToTimersAndStopsAtTheBound) {
  int fired = 0;
  DispatchQueue::mainAfter(2s, [&] { ++fired; });
  DispatchQueue::mainAfter(10s, [&] { ++fired; });
  // The first call stops at the 2 s timer. The second may run 5 s more, reaching 7 s, which is
  // before the 10 s timer, so it returns false. The third reaches 12 s and fires that timer.
  EXPECT_TRUE(loop().runUntil([&] { return fired == 1; }, 5s));
  EXPECT_FALSE(loop().runUntil([&] { return fired == 2; }, 5s));
  EXPECT_TRUE(loop().runUntil([&] { return fired == 2; }, 5s));
}

TEST(RunLoop, RunUntilWaitsForWorkFromOtherThreads) {
  std::vector<int> order;
  bool done = false;
  DispatchQueue::mainAfter(30s, [&] { order.push_back(30); });
  DispatchQueue::global().async([&] {
    DispatchQueue::main().async([&] {
      order.push_back(1);
      done = true;
    });
  });
  // The answer from the background arrives before the clock jumps to the 30 s timer.
  EXPECT_TRUE(loop().runUntil([&] { return done; }, 60s));
  EXPECT_EQ(order, (std::vector<int>{1}));
  // Lets the 30 s timer fire while order still exists, since its block refers to this test's
  // local.
  loop().runFor(30s);
}

// What a background block holds is let go while the block still counts as in flight, so a test
// waiting for an object to go away never sees an idle loop with the object still held.
TEST(RunLoop, ABackgroundBlockLetsGoOfWhatItHoldsBeforeItStopsCounting) {
  struct Held {
    std::atomic<int>* inFlightAtRelease;
    // Records how many background blocks were in flight at the moment the captured object is
    // destroyed.
    ~Held() { inFlightAtRelease->store(BackgroundActivity::inFlight()); }
  };
  std::atomic<int> inFlightAtRelease{-1};
  DispatchQueue::global().async([held = std::make_shared<Held>(&inFlightAtRelease)] {});
  EXPECT_TRUE(loop().runUntil([&] { return inFlightAtRelease.load() >= 0; }, 1s));
  // A positive count means the release happened before the block stopped counting as in flight.
  EXPECT_GT(inFlightAtRelease.load(), 0);
}

TEST(RunLoop, PostsFromManyThreadsAllRun) {
  constexpr int kThreads = 4, kEach = 250;
  std::atomic<int> posted{0};
  int ran = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        DispatchQueue::main().async([&] { ++ran; });
        ++posted;
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  // The threads are joined, so all 1000 posts are queued before the drain. ran is touched only on
  // the main thread.
  loop().runUntilIdle();
  EXPECT_EQ(ran, kThreads * kEach);
}
