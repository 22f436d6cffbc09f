#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/ui/storyboard/NibDocument.h"
#include "platform/ui/storyboard/Result.h"
#include "platform/ui/storyboard/StoryboardDocument.h"

namespace platform::ui::storyboard {

inline constexpr std::string_view storyboardExtension = "storyboard";
inline constexpr std::string_view nibExtension = "nib";

// The file "name.storyboard" (or "name.nib") of the bundle, the main bundle when none is given,
// read and parsed. A bundle folder that does not exist, a missing, unreadable or oversized file
// and every parse error give an error value naming the file.
Result<StoryboardDocument> loadStoryboard(std::string_view name,
                                          const std::shared_ptr<foundation::Bundle>& bundle);
Result<NibDocument> loadNib(std::string_view name,
                            const std::shared_ptr<foundation::Bundle>& bundle);

}  // namespace platform::ui::storyboard
