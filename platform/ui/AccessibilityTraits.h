/*
 * Wraps a bit set of accessibility traits. The named constants are single bits to be combined with
 * |, and contains checks that every requested bit is set.
 */
#pragma once

#include <cstdint>

namespace platform::ui {

// Accessibility traits, with the phone's bit values.
struct AccessibilityTraits {
  std::uint64_t rawValue = 0;

  static constexpr std::uint64_t none = 0;
  static constexpr std::uint64_t button = 1ull << 0;
  static constexpr std::uint64_t link = 1ull << 1;
  static constexpr std::uint64_t image = 1ull << 2;
  static constexpr std::uint64_t selected = 1ull << 3;
  static constexpr std::uint64_t staticText = 1ull << 6;
  static constexpr std::uint64_t header = 1ull << 16;

  constexpr AccessibilityTraits() = default;
  constexpr AccessibilityTraits(std::uint64_t bits) : rawValue(bits) {}
  // contains(none) is always true, since an empty mask is always fully present.
  constexpr bool contains(std::uint64_t bits) const { return (rawValue & bits) == bits; }
  friend constexpr bool operator==(AccessibilityTraits, AccessibilityTraits) = default;
};

}  // namespace platform::ui
