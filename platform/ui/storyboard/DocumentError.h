#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Error.h"

namespace platform::ui::storyboard {

inline constexpr std::string_view documentErrorDomain = "platform.ui.storyboard";

enum class DocumentErrorCode {
  missingBundle = 1,
  missingFile,
  unreadable,
  tooLarge,
  malformed,
  unknownElement,
  unknownAttribute,
  missingAttribute,
  invalidValue,
  duplicateIdentifier,
  danglingReference,
  missingScene,
  unknownClass,
  missingOutlet,
};

// An error of the storyboard domain whose description reads "file:line: message" (without the
// line when it is 0).
foundation::Error documentError(DocumentErrorCode code, std::string_view file, int line,
                                std::string_view message);

}  // namespace platform::ui::storyboard
