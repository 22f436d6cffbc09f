#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ui/storyboard/NibDocument.h"
#include "platform/ui/storyboard/Result.h"
#include "platform/ui/storyboard/StoryboardDocument.h"

namespace platform::ui::storyboard {

// Larger files are refused before they are parsed.
inline constexpr std::size_t maximumDocumentSize = 8 * 1024 * 1024;
// Deeper view trees are refused.
inline constexpr int maximumNodeDepth = 64;

// The document held in the bytes, checked element by element and then for identifiers and
// references; the file name only appears in error messages ("Main.storyboard:12: ...").
Result<StoryboardDocument> parseStoryboard(std::string_view bytes, std::string_view fileName);
Result<NibDocument> parseNib(std::string_view bytes, std::string_view fileName);

}  // namespace platform::ui::storyboard
