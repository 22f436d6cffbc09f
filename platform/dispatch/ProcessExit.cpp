/*
 * Sets a flag from an atexit handler, registered only on the first watchForProcessExit call;
 * processIsExiting reads it.
 */
#include "platform/dispatch/ProcessExit.h"

#include <atomic>
#include <cstdlib>

namespace platform::dispatch {

namespace {
std::atomic<bool> exiting{false};
}

void watchForProcessExit() {
  static const bool watching = std::atexit([] { exiting.store(true); }) == 0;
  (void)watching;
}

bool processIsExiting() {
  return exiting.load();
}

}  // namespace platform::dispatch
