/*
 * A set of animation option bits. Flags combine by OR, while the timing curve is a two-bit field
 * read through curve().
 */
#pragma once

#include <cstdint>

namespace platform::ui {

// The option bits of a view animation, with the phone's values.
struct AnimationOptions {
  std::uint64_t rawValue = 0;

  static constexpr std::uint64_t allowUserInteraction = 0x2;
  static constexpr std::uint64_t repeat = 0x8;
  static constexpr std::uint64_t autoreverse = 0x10;
  static constexpr std::uint64_t curveEaseInOut = 0x00000;
  static constexpr std::uint64_t curveEaseIn = 0x10000;
  static constexpr std::uint64_t curveEaseOut = 0x20000;
  static constexpr std::uint64_t curveLinear = 0x30000;
  static constexpr std::uint64_t curveMask = 0x30000;

  constexpr AnimationOptions() = default;
  // Implicit, so raw masks such as repeat | autoreverse convert wherever options are expected.
  constexpr AnimationOptions(std::uint64_t bits) : rawValue(bits) {}

  // True only when every given bit is set. contains(curveEaseInOut) tests no bits and is always
  // true, so compare curve() instead.
  constexpr bool contains(std::uint64_t bits) const { return (rawValue & bits) == bits; }
  // Example: rawValue 0x20008 (repeat with ease-out) gives 0x20000, which is curveEaseOut.
  constexpr std::uint64_t curve() const { return rawValue & curveMask; }

  friend constexpr bool operator==(AnimationOptions, AnimationOptions) = default;
};

}  // namespace platform::ui
