#pragma once

namespace platform::dispatch {

// Counts work in flight off the main thread that may still post to the main queue. While any is
// in flight, a virtual-clock RunLoop::runUntil waits for it instead of jumping to the next timer,
// so an answer that is on its way is not overtaken by a time-out.
class BackgroundActivity {
 public:
  BackgroundActivity();
  ~BackgroundActivity();
  BackgroundActivity(const BackgroundActivity&) = delete;
  BackgroundActivity& operator=(const BackgroundActivity&) = delete;

  static int inFlight();
};

}  // namespace platform::dispatch
