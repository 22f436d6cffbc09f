/*
 * The chosen clock sits in one atomic readable from any thread, real until useClock changes it.
 */
#include "platform/dispatch/Clock.h"

#include <atomic>

namespace platform::dispatch {

namespace {
std::atomic<ClockKind> chosenClock{ClockKind::real};
}

void useClock(ClockKind kind) {
  chosenClock.store(kind);
}

ClockKind clockKind() {
  return chosenClock.load();
}

}  // namespace platform::dispatch
