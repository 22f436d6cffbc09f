#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Error.h"

namespace platform::scanning {

// Where the installed Apertium pairs are, and how long one translation may take.
struct ApertiumSetup {
  std::string dataDirectory = "/usr/share/apertium";
  dispatch::Duration timeLimit = std::chrono::seconds(20);
};

// The installed pairs into English: the source language's code ("es") to the pair's mode
// ("spa-eng").
std::map<std::string, std::string> installedPairsIntoEnglish(const ApertiumSetup& setup);

// The two-letter code of an Apertium language ("spa" → "es"); other codes stay as they are.
std::string languageCodeOf(std::string_view apertiumLanguage);

// Runs one pair's mode over the text as a child process; the translation or an error.
std::variant<std::string, foundation::Error> runApertium(const ApertiumSetup& setup,
                                                         const std::string& mode,
                                                         std::string_view text);

}  // namespace platform::scanning
