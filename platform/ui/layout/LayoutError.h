/*
 * Defines the error domain and numbered codes for layout failures; layoutError wraps a code and
 * message into a foundation::Error whose code is the enum's integer value.
 */
#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform::ui::layout {

inline constexpr const char* layoutErrorDomain = "KandorellLayoutErrorDomain";

// Codes start at 1 and count up by one, so malformedVisualFormat is 8.
enum class LayoutErrorCode {
  unsatisfiableConstraint = 1,
  duplicateConstraint,
  unknownConstraint,
  invalidPriority,
  unknownEditVariable,
  didNotConverge,
  invalidConstraint,
  malformedVisualFormat,
};

inline foundation::Error layoutError(LayoutErrorCode code, std::string message) {
  return foundation::Error{layoutErrorDomain, static_cast<int>(code), std::move(message)};
}

}  // namespace platform::ui::layout
