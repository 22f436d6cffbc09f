/*
 * A plain RGBA value type with named constructors for common colours; nothing is clamped.
 */
#pragma once

#include <cstdint>

namespace platform::gfx {

// An immutable colour; components from 0 to 1.
struct Color {
  // The all-zero default is transparent black, the same as `clear()`.
  double red = 0, green = 0, blue = 0, alpha = 0;

  static Color rgba(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
  // From 8-bit components, each divided by 255.
  static Color rgb8(int r, int g, int b, double a = 1) {
    // For example, `rgb8(0, 122, 255)` gives (0, 0.478…, 1). The alpha is taken as 0–1 and is not
    // divided.
    return {r / 255.0, g / 255.0, b / 255.0, a};
  }
  static Color white(double level, double a = 1) { return {level, level, level, a}; }

  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color darkGray() { return white(1.0 / 3.0); }
  // The light-mode system colours.
  static Color systemBlue() { return rgb8(0, 122, 255); }
  static Color systemRed() { return rgb8(255, 59, 48); }

  // Keeps the RGB components and does not clamp `a`.
  Color withAlphaComponent(double a) const { return {red, green, blue, a}; }

  // Compares the doubles exactly.
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform::gfx
