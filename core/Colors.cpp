/*
 * Holds the module's fixed colours as function-local statics built on first call. The screen
 * accent is picked from the current appearance on every call.
 */
#include "core/Colors.h"

#include "core/Configuration.h"

namespace kandorell {

using platform::gfx::Color;

const Color& accentColor() {
  static const Color color = Color::rgb8(70, 178, 200);
  return color;
}

const Color& overlayColor() {
  static const Color color = Color::rgb8(241, 241, 247, 0.8);
  return color;
}

const Color& mutedTextColor() {
  static const Color color = Color::rgb8(130, 130, 130);
  return color;
}

Color screenAccentColor() {
  const auto& appearance = currentAppearance();
  // The accent is not cached, so an appearance set later takes effect on the next call.
  return appearance ? appearance->btnBackgroundColor : accentColor();
}

}  // namespace kandorell
