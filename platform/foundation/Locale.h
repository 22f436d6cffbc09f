#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// The process's current locale (which also decides the calendar), by ICU identifier
// ("en_US_POSIX", "de_DE"). It starts as the environment's locale; tests fix it.
struct Locale {
  std::string identifier;

  static Locale current();
  // False, and nothing changes, when the identifier is not a well-formed locale identifier.
  static bool setCurrent(std::string_view identifier);
};

}  // namespace platform::foundation
