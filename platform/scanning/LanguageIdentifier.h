#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/Error.h"

namespace platform::scanning {

// The code of undetermined language.
inline constexpr const char* kUndeterminedLanguage = "und";

// Either a language code ("en", "es"…, or "und") or an error, never both.
using LanguageCompletion =
    std::function<void(std::optional<std::string>, std::optional<foundation::Error>)>;

// Tells the language of a text (CLD2), off the main thread.
class LanguageIdentifier {
 public:
  // The completion runs once, on the main queue, after this call has returned: "und" when the
  // text is too short or the guess is not reliable; an error for text that is not UTF-8.
  void identifyLanguage(std::string text, LanguageCompletion completion) const;

  // The same answer at once, on the caller's thread.
  static std::variant<std::string, foundation::Error> identify(const std::string& text);
};

}  // namespace platform::scanning
