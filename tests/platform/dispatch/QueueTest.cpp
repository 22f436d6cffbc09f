/*
 * Checks the dispatch layer. A serial queue runs its blocks in order off the main thread and
 * finishes them after release, even when a block holds the last reference. Global queues run
 * blocks side by side. A lazy value is made once when first uses race. The main-thread check tells
 * threads apart and, in debug builds, aborts elsewhere.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/Lazy.h"
#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/RunLoop.h"

using namespace platform::dispatch;
using namespace std::chrono_literals;

TEST(SerialQueue, RunsBlocksInOrderOffTheMainThread) {
  auto queue = DispatchQueue::makeSerial("camera_frame_processing_queue");
  EXPECT_EQ(queue->label(), "camera_frame_processing_queue");
  std::vector<int> order;
  bool offMain = true;
  bool done = false;
  for (int i = 0; i < 100; ++i) {
    queue->async([&, i] {
      order.push_back(i);
      offMain = offMain && !isMainThread();
    });
  }
  // This block is queued after all 100, so it runs last and hops to the main queue. The main
  // thread therefore reads order only once the queue's work is done.
  queue->async([&] { DispatchQueue::main().async([&] { done = true; }); });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10s));
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(order[i], i);
  EXPECT_TRUE(offMain);
}

TEST(SerialQueue, ReleasedQueueFinishesItsBlocks) {
  std::atomic<int> ran{0};
  {
    auto queue = DispatchQueue::makeSerial("short-lived");
    for (int i = 0; i < 10; ++i)
      queue->async([&] { ++ran; });
  }
  // The count is checked right after the scope ends, so dropping the last reference must not drop
  // or outrun the pending blocks.
  EXPECT_EQ(ran.load(), 10);
}

TEST(SerialQueue, AQueueReleasedByItsOwnBlockDoesNotDeadlock) {
  bool done = false;
  auto queue = DispatchQueue::makeSerial("self-releasing");
  queue->async(
      [held = queue, &done]() mutable { DispatchQueue::main().async([&] { done = true; }); });
  queue.reset();
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 10s));
}

TEST(GlobalQueue, RunsBlocksConcurrently) {
  // Two blocks that wait for each other finish only if they run side by side.
  std::mutex mutex;
  std::condition_variable both;
  int arrived = 0;
  std::atomic<int> finished{0};
  for (int i = 0; i < 2; ++i) {
    DispatchQueue::global(QoS::userInitiated).async([&] {
      {
        std::unique_lock lock(mutex);
        ++arrived;
        both.notify_all();
        both.wait(lock, [&] { return arrived == 2; });
      }
      // Counted only once the lock is let go: the test's frame, mutex and all, ends at the count.
      ++finished;
      DispatchQueue::main().async([] {});
    });
  }
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return finished == 2; }, 10s));
}

TEST(Lazy, MakesTheValueOnceWhenFirstUsesRace) {
  std::atomic<int> made{0};
  Lazy<int> value([&] {
    ++made;
    std::this_thread::yield();
    return 42;
  });
  std::vector<std::thread> threads;
  std::atomic<int> sum{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] { sum += value.get(); });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_EQ(sum.load(), 8 * 42);
}

TEST(MainThread, TellsTheMainThreadApart) {
  EXPECT_TRUE(isMainThread());
  bool onMain = true;
  std::thread([&] { onMain = isMainThread(); }).join();
  EXPECT_FALSE(onMain);
}

#ifndef NDEBUG
// Only in debug builds, where the assertion is expected to abort with its message.
TEST(MainThreadDeathTest, AssertionAbortsOffTheMainThread) {
  EXPECT_DEATH(std::thread([] { assertMainThread("a view"); }).join(),
               "a view must run on the main thread");
}
#endif
