#pragma once

namespace platform::ui::layout {

// Priorities run from 1 to 1000. A required constraint must hold; a higher priority always wins
// over any number of lower ones.
namespace priority {
inline constexpr float required = 1000;
inline constexpr float defaultHigh = 750;
inline constexpr float defaultLow = 250;
inline constexpr float fittingSizeLevel = 50;
}  // namespace priority

inline bool isValidPriority(float p) {
  return p >= 1 && p <= priority::required;
}

}  // namespace platform::ui::layout
