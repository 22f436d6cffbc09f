/*
 * Builds errors of the scanning domain from a numbered code and a description.
 */
#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform::scanning {

inline constexpr const char* kScanningErrorDomain = "platform.scanning";

enum class ScanningErrorCode {
  // Codes start at 1 and count up from there, so decodingFailed is 2 and timedOut is 6.
  invalidImage = 1,
  decodingFailed,
  identificationFailed,
  unsupportedLanguage,
  translationFailed,
  timedOut,
};

inline foundation::Error scanningError(ScanningErrorCode code, std::string description) {
  return {kScanningErrorDomain, static_cast<int>(code), std::move(description)};
}

}  // namespace platform::scanning
