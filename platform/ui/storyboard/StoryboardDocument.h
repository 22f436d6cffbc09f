#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/storyboard/Result.h"
#include "platform/ui/storyboard/Scene.h"

namespace platform::ui::storyboard {

// A parsed and validated storyboard file: its scenes by identifier.
struct StoryboardDocument {
  std::string fileName;  // for diagnostics, e.g. "Main.storyboard"
  std::vector<Scene> scenes;

  // The scene with that identifier; an error naming the file and the identifier otherwise.
  Result<const Scene*> scene(std::string_view identifier) const;
};

}  // namespace platform::ui::storyboard
