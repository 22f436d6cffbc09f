#pragma once

#include <string>

namespace platform::ui::storyboard {

// A font as a file names it: the system font, the bold system font, or a font by name.
struct FontDescription {
  enum class Kind { system, boldSystem, named };

  Kind kind = Kind::system;
  std::string name;  // only for named fonts
  double size = 0;   // points, above 0

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace platform::ui::storyboard
