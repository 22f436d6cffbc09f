#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// The process's current time zone, by identifier ("UTC", "Europe/Berlin"). It starts as the
// host's time zone; tests fix it.
struct TimeZone {
  std::string identifier;

  static TimeZone current();
  // False, and nothing changes, when the identifier names no known time zone.
  static bool setCurrent(std::string_view identifier);
};

}  // namespace platform::foundation
