/*
 * Each live BackgroundActivity adds one to a process-wide atomic count, removed when it is
 * destroyed; inFlight reads it.
 */
#include "platform/dispatch/BackgroundActivity.h"

#include <atomic>

namespace platform::dispatch {

namespace {
std::atomic<int> count{0};
}

BackgroundActivity::BackgroundActivity() {
  count.fetch_add(1);
}

BackgroundActivity::~BackgroundActivity() {
  count.fetch_sub(1);
}

int BackgroundActivity::inFlight() {
  return count.load();
}

}  // namespace platform::dispatch
