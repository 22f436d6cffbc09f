#pragma once

namespace platform::foundation {

// An instant, in seconds since 1970-01-01 00:00:00 UTC.
struct Date {
  double timeIntervalSince1970 = 0;

  // The wall-clock time now.
  static Date now();

  friend bool operator==(const Date&, const Date&) = default;
};

}  // namespace platform::foundation
