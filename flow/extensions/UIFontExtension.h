#pragma once

#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"

namespace kandorell {

// Font operations the SDK adds for itself and for host apps.
struct UIFontExtension {
  // Registers the font file at `from` for the process, so that it can be found by name. Nothing
  // on success; an error when the file cannot be read, holds no font, or a font of that name is
  // already registered (the first registration then stays in force).
  static std::optional<platform::foundation::Error> registerFont(
      const platform::foundation::URL& from);
};

}  // namespace kandorell
