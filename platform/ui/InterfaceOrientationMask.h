/*
 * A bit set of interface orientations. The combined constants are ORs of the single bits, so all
 * is portrait, upside down and both landscapes together.
 */
#pragma once

namespace platform::ui {

// Interface orientations, with the phone's bit values.
struct InterfaceOrientationMask {
  unsigned rawValue = 0;

  static constexpr unsigned portrait = 1u << 1;
  static constexpr unsigned portraitUpsideDown = 1u << 2;
  static constexpr unsigned landscapeRight = 1u << 3;
  static constexpr unsigned landscapeLeft = 1u << 4;
  // Two bits, so rawValue == landscape holds only when both landscape orientations are set.
  static constexpr unsigned landscape = landscapeLeft | landscapeRight;
  static constexpr unsigned allButUpsideDown = portrait | landscape;
  static constexpr unsigned all = allButUpsideDown | portraitUpsideDown;

  constexpr InterfaceOrientationMask() = default;
  constexpr InterfaceOrientationMask(unsigned bits) : rawValue(bits) {}
  friend constexpr bool operator==(InterfaceOrientationMask, InterfaceOrientationMask) = default;
};

}  // namespace platform::ui
