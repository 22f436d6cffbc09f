#include "platform/dispatch/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform::dispatch {

namespace {
const std::thread::id& mainThreadId() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}
// Records the id during static initialisation, which runs on the main thread.
[[maybe_unused]] const bool recorded = (mainThreadId(), true);
}  // namespace

bool isMainThread() {
  return std::this_thread::get_id() == mainThreadId();
}

void assertMainThread([[maybe_unused]] const char* where) {
#ifndef NDEBUG
  if (!isMainThread()) {
    std::fprintf(stderr, "%s must run on the main thread\n", where);
    std::abort();
  }
#endif
}

}  // namespace platform::dispatch
