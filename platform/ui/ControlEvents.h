/*
 * Two bit sets, one for control events and one for control states. Each named constant is a single
 * bit, except normal, which is zero. Constants are combined with bitwise OR and kept in rawValue.
 */
#pragma once

#include <cstdint>

namespace platform::ui {

// Control events and states, with the phone's bit values.
struct ControlEvents {
  std::uint64_t rawValue = 0;

  static constexpr std::uint64_t touchDown = 1ull << 0;
  static constexpr std::uint64_t touchUpInside = 1ull << 6;
  static constexpr std::uint64_t touchUpOutside = 1ull << 7;
  static constexpr std::uint64_t touchCancel = 1ull << 8;
  static constexpr std::uint64_t valueChanged = 1ull << 12;
  static constexpr std::uint64_t primaryActionTriggered = 1ull << 13;
  static constexpr std::uint64_t editingDidBegin = 1ull << 16;
  static constexpr std::uint64_t editingChanged = 1ull << 17;
  static constexpr std::uint64_t editingDidEnd = 1ull << 18;
  static constexpr std::uint64_t editingDidEndOnExit = 1ull << 19;

  constexpr ControlEvents() = default;
  // Implicit, so a constant or an OR of constants converts where a ControlEvents is expected, e.g.
  // intersects(touchUpInside | touchUpOutside).
  constexpr ControlEvents(std::uint64_t bits) : rawValue(bits) {}
  // True when any one bit is shared, not all of them: with rawValue touchDown | valueChanged,
  // intersects(valueChanged | editingChanged) is true.
  constexpr bool intersects(ControlEvents other) const { return (rawValue & other.rawValue) != 0; }
};

struct ControlState {
  unsigned rawValue = 0;

  static constexpr unsigned normal = 0;
  static constexpr unsigned highlighted = 1u << 0;
  static constexpr unsigned disabled = 1u << 1;
  static constexpr unsigned selected = 1u << 2;

  constexpr ControlState() = default;
  constexpr ControlState(unsigned bits) : rawValue(bits) {}
  friend constexpr bool operator==(ControlState, ControlState) = default;
  // Orders by raw bits, so normal (0) < highlighted (1) < disabled (2) < highlighted | disabled
  // (3) < selected (4).
  friend constexpr auto operator<=>(ControlState a, ControlState b) {
    return a.rawValue <=> b.rawValue;
  }
};

}  // namespace platform::ui
