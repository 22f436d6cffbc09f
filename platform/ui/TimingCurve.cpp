/*
 * Picks the control points of a cubic Bézier for an animation's curve option and evaluates that
 * curve. To read the curve at a time, the code first solves its x for the parameter at that time
 * and then takes y at the same parameter.
 */
#include "platform/ui/TimingCurve.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

TimingCurve TimingCurve::forOptions(AnimationOptions options) {
  switch (options.curve()) {
    case AnimationOptions::curveEaseIn:
      return {0.42, 0, 1, 1};
    case AnimationOptions::curveEaseOut:
      return {0, 0, 0.58, 1};
    case AnimationOptions::curveLinear:
      return linear();
    default:
      // Any curve option not named above gets this symmetric curve.
      return {0.42, 0, 0.58, 1};
  }
}

namespace {
double bezier(double p1, double p2, double t) {
  const double u = 1 - t;
  // One coordinate of a cubic Bézier whose end values are 0 and 1, at parameter t.
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
}  // namespace

double TimingCurve::operator()(double time) const {
  const double x = std::clamp(time, 0.0, 1.0);
  // Bisection on the curve's x; the curve is monotonic in x for control points within 0…1.
  double low = 0, high = 1, t = x;
  // Forty halvings pin t to within 2^-40 of the answer, far finer than anything on screen.
  for (int i = 0; i < 40; ++i) {
    t = (low + high) / 2;
    if (bezier(x1_, x2_, t) < x) {
      low = t;
    } else {
      high = t;
    }
  }
  return bezier(y1_, y2_, t);
}

}  // namespace platform::ui
