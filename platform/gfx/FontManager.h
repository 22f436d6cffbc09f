#pragma once

#include <optional>

#include "platform/foundation/Error.h"
#include "platform/gfx/GraphicsFont.h"

namespace platform::gfx {

// The process's font registry: a registered font is found by its PostScript name like an
// installed one, by `Font::named` and by text layout.
class FontManager {
 public:
  static constexpr const char* kErrorDomain = "FontManagerErrorDomain";
  enum ErrorCode { notAFont = 104, alreadyRegistered = 105, duplicatedName = 305 };

  // Nothing on success. Fails when a font of that PostScript name is already registered or
  // installed (the first stays in force, nothing changes) or the file cannot be loaded.
  static std::optional<foundation::Error> registerGraphicsFont(const GraphicsFont& font);
};

}  // namespace platform::gfx
