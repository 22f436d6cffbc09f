#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/storyboard/FontDescription.h"

namespace platform::ui::storyboard {

// The spellings of typed values in storyboard and nib files. Each gives absent for any other
// text; none accepts surrounding blanks.

// A finite decimal: "12", "-0.5", "1e3".
std::optional<double> parseNumber(std::string_view text);
// "true" or "false".
std::optional<bool> parseBoolean(std::string_view text);
// "#RRGGBB", "#RRGGBBAA", "rgb(70, 178, 200)", "rgba(241, 241, 247, 0.8)" (8-bit components,
// alpha from 0 to 1), or one of "clear", "black", "white".
std::optional<gfx::Color> parseColor(std::string_view text);
// "system 17", "boldSystem 16" or "<font name> <size>", the size last and above 0.
std::optional<FontDescription> parseFont(std::string_view text);
// "x y width height", four numbers separated by single blanks; width and height not negative.
std::optional<gfx::Rect> parseRect(std::string_view text);

}  // namespace platform::ui::storyboard
