/*
 * Supplies the list's default colours, font and shrink transform, each as a function-local static
 * built on its first call, so other files can read them during their own static initialisation
 * without depending on file order; the returned references stay valid until program exit.
 */
#include "dropdown/DropDownDefaults.h"

namespace kandorell {

using platform::gfx::Color;

const Color& defaultTextColor() {
  static const Color color = Color::black();
  return color;
}

const platform::gfx::Font& defaultTextFont() {
  static const auto font = platform::gfx::Font::systemFont(15);
  return font;
}

const Color& defaultBackgroundColor() {
  static const Color color = Color::white(0.94, 1);
  return color;
}

const Color& defaultSelectionBackgroundColor() {
  static const Color color = Color::white(0.89, 1);
  return color;
}

const Color& defaultSeparatorColor() {
  static const Color color = Color::clear();
  return color;
}

const Color& defaultShadowColor() {
  static const Color color = Color::darkGray();
  return color;
}

const platform::gfx::AffineTransform& defaultDownScaleTransform() {
  static const auto transform = platform::gfx::AffineTransform::scale(0.9, 0.9);
  return transform;
}

}  // namespace kandorell
