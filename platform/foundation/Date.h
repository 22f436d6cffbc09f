#pragma once

namespace platform::foundation {

// An instant, in seconds since 1970-01-01 00:00:00 UTC.
struct Date {
  double timeIntervalSince1970 = 0;

  // The time now. On the real clock the wall clock's; on the virtual clock the wall clock's at
  // first use (or the date set below) moved on by the main run loop's clock, so that tests
  // decide what day it is.
  static Date now();
  // On the virtual clock, makes now() give this date at the run loop's current reading.
  static void setVirtualNow(Date date);

  friend bool operator==(const Date&, const Date&) = default;
};

}  // namespace platform::foundation
