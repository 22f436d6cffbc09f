/*
 * Keeps the flow's two fonts as function-local statics, returned by non-const reference so that
 * screens can replace them in place.
 */
#include "core/ModuleFonts.h"

namespace kandorell {

platform::gfx::Font& boldFont() {
  static platform::gfx::Font font = platform::gfx::Font::boldSystemFont(16);
  return font;
}

platform::gfx::Font& regularFont() {
  static platform::gfx::Font font = platform::gfx::Font::systemFont(12);
  return font;
}

}  // namespace kandorell
