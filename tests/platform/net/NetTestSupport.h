#pragma once

#include <chrono>
#include <functional>

#include "platform/dispatch/RunLoop.h"

namespace kd_test {

// Runs the main loop until the condition holds; the bound only matters when it never does.
inline bool waitFor(const std::function<bool()>& condition) {
  return platform::dispatch::RunLoop::main().runUntil(condition, std::chrono::duration<double>(30));
}

}  // namespace kd_test
