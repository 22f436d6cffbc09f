#pragma once

#include <compare>
#include <string>

namespace platform::scanning {

// A language of the translator, by its code ("en", "es"…), comparable with the language
// identifier's codes.
struct TranslateLanguage {
  std::string code;

  friend auto operator<=>(const TranslateLanguage&, const TranslateLanguage&) = default;
};

inline TranslateLanguage englishLanguage() {
  return {"en"};
}

}  // namespace platform::scanning
