/*
 * Gives the current date from the system clock, or, with a virtual clock, from a start offset plus
 * the main run loop's reading. The offset is fixed on first use or set by setVirtualNow.
 */
#include "platform/foundation/Date.h"

#include <chrono>
#include <mutex>
#include <optional>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"

namespace platform::foundation {

namespace {
double wallClockNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count();
}

double runLoopNow() {
  return dispatch::RunLoop::main().now().count();
}

// The date of the virtual clock's zero.
std::mutex virtualStartMutex;
std::optional<double> virtualStart;
}  // namespace

Date Date::now() {
  if (dispatch::clockKind() != dispatch::ClockKind::virtualTime)
    return {wallClockNow()};
  // Read before the lock is taken; RunLoop::now locks its own mutex.
  const double loopNow = runLoopNow();
  const std::lock_guard lock(virtualStartMutex);
  if (!virtualStart)
    virtualStart = wallClockNow() - loopNow;
  return {*virtualStart + loopNow};
}

void Date::setVirtualNow(Date date) {
  const double loopNow = runLoopNow();
  const std::lock_guard lock(virtualStartMutex);
  virtualStart = date.timeIntervalSince1970 - loopNow;
}

}  // namespace platform::foundation
