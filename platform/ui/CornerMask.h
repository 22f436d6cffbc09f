#pragma once

namespace platform::ui {

// Which corners a layer's corner radius rounds (minimum/maximum x and y in its bounds).
struct CornerMask {
  unsigned rawValue = 15;

  static constexpr unsigned minXMinY = 1;
  static constexpr unsigned maxXMinY = 2;
  static constexpr unsigned minXMaxY = 4;
  static constexpr unsigned maxXMaxY = 8;
  static constexpr unsigned all = 15;

  constexpr CornerMask() = default;
  constexpr CornerMask(unsigned bits) : rawValue(bits) {}
  constexpr bool contains(unsigned bits) const { return (rawValue & bits) == bits; }
  friend constexpr bool operator==(CornerMask, CornerMask) = default;
};

}  // namespace platform::ui
