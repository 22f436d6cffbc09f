#pragma once

#include "platform/ui/AnimationOptions.h"

namespace platform::ui {

// A cubic Bézier timing function through (0,0) and (1,1), as the animation curves use.
class TimingCurve {
 public:
  static TimingCurve forOptions(AnimationOptions options);
  static TimingCurve linear() { return {0, 0, 1, 1}; }

  // The animation's progress (0…1) at a share of its duration (0…1).
  double operator()(double time) const;

 private:
  TimingCurve(double x1, double y1, double x2, double y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
  double x1_, y1_, x2_, y2_;
};

}  // namespace platform::ui
