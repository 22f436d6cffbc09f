#pragma once

#include <chrono>

namespace platform::dispatch {

// Seconds as a floating-point count, the unit of every delay and duration.
using Duration = std::chrono::duration<double>;
// A moment on the main run loop's clock, measured from the loop's creation.
using TimePoint = Duration;

enum class ClockKind { real, virtualTime };

// Chooses the process's clock. Call it before the main run loop is first used; tests choose
// virtualTime so that delays cost no wall time.
void useClock(ClockKind kind);
ClockKind clockKind();

}  // namespace platform::dispatch
