#include "platform/ui/storyboard/StoryboardDocument.h"

#include "platform/ui/storyboard/DocumentError.h"

namespace platform::ui::storyboard {

Result<const Scene*> StoryboardDocument::scene(std::string_view identifier) const {
  for (const auto& entry : scenes) {
    if (entry.identifier == identifier)
      return &entry;
  }
  return documentError(DocumentErrorCode::missingScene, fileName, 0,
                       "no scene with identifier \"" + std::string(identifier) + "\"");
}

}  // namespace platform::ui::storyboard
