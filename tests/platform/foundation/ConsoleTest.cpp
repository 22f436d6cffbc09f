/*
 * Checks that ConsoleCapture collects what print writes: lines from several threads all arrive,
 * and an inner capture takes lines only while it lives, after which the outer one receives them
 * again.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/foundation/Console.h"

using namespace platform::foundation;

TEST(Console, CaptureTakesEveryLineFromEveryThread) {
  ConsoleCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 50; ++i)
        print("line");
    });
  }
  for (auto& thread : threads)
    thread.join();
  print("Secret");
  const auto lines = capture.lines();
  // Four threads times 50 lines is 200, plus the one printed after every join, which is why it
  // must come last.
  ASSERT_EQ(lines.size(), 201u);
  EXPECT_EQ(lines.back(), "Secret");
}

TEST(Console, NestedCapturesRestoreTheOuterOne) {
  ConsoleCapture outer;
  {
    ConsoleCapture inner;
    print("inner");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
  }
  print("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}
