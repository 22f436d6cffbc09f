/*
 * Builds storyboard-domain errors whose message leads with the file and, when known, the line.
 */
#include "platform/ui/storyboard/DocumentError.h"

namespace platform::ui::storyboard {

foundation::Error documentError(DocumentErrorCode code, std::string_view file, int line,
                                std::string_view message) {
  std::string where(file);
  // A line of 0 or below is left out, giving "file: message" instead of "file:line: message".
  if (line > 0)
    where += ":" + std::to_string(line);
  return foundation::Error{std::string(documentErrorDomain), static_cast<int>(code),
                           where + ": " + std::string(message)};
}

}  // namespace platform::ui::storyboard
