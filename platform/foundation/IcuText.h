#pragma once

#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace platform::foundation {

// Conversions between UTF-8 texts and ICU's UTF-16 strings, for the ICU-backed sources here.
inline icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUTF8(const icu::UnicodeString& text) {
  std::string out;
  return text.toUTF8String(out);
}

}  // namespace platform::foundation
