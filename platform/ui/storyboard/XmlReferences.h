#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::ui::storyboard {

// The first entity or character reference in raw attribute text (as written, before escapes are
// replaced) that XML without a document type cannot resolve: an entity other than amp, lt, gt,
// quot and apos, a character number that is no XML character, or an "&" that starts no
// reference. Nothing when every reference is known.
std::optional<std::string> firstUnknownReference(std::string_view raw);

}  // namespace platform::ui::storyboard
