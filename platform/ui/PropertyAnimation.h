#pragma once

#include <memory>

#include "platform/dispatch/Clock.h"
#include "platform/ui/AnimatedValue.h"
#include "platform/ui/TimingCurve.h"

namespace platform::ui {

class AnimationGroup;

// One property of one layer moving from a value to another over a span of the main loop's
// clock; it belongs to the group of the animate call that made it.
struct PropertyAnimation {
  AnimatedValue from;
  AnimatedValue to;
  dispatch::TimePoint begin{0};
  dispatch::Duration duration{0};
  TimingCurve curve = TimingCurve::linear();
  bool repeats = false;
  bool autoreverses = false;
  std::shared_ptr<AnimationGroup> group;

  // The drawn value at a moment: `from` before the start, `to` after a non-repeating end.
  AnimatedValue valueAt(dispatch::TimePoint now) const;
};

}  // namespace platform::ui
