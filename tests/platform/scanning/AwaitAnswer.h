#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Error.h"

namespace kd_test {

template <typename T>
struct Answer {
  std::optional<T> value;
  std::optional<platform::foundation::Error> error;
  int calls = 0;
};

template <typename T>
using Completion =
    std::function<void(std::optional<T>, std::optional<platform::foundation::Error>)>;

// Starts asynchronous work with a completion, runs the main loop until it has answered, and
// checks that it answered exactly once, on the main thread, after `start` had returned.
template <typename T>
Answer<T> awaitAnswer(const std::function<void(Completion<T>)>& start) {
  using namespace std::chrono_literals;
  Answer<T> answer;
  bool returned = false;
  start([&](std::optional<T> value, std::optional<platform::foundation::Error> error) {
    EXPECT_TRUE(returned);
    EXPECT_TRUE(platform::dispatch::isMainThread());
    answer.value = std::move(value);
    answer.error = std::move(error);
    ++answer.calls;
  });
  returned = true;
  auto& loop = platform::dispatch::RunLoop::main();
  EXPECT_TRUE(loop.runUntil([&] { return answer.calls > 0; }, 60s));
  loop.runFor(1s);
  EXPECT_EQ(answer.calls, 1);
  return answer;
}

}  // namespace kd_test
