/*
 * Computes the drawn value of one property animation at a given moment on the main loop's clock,
 * from its start time, span, repeat and autoreverse flags, and timing curve.
 */
#include "platform/ui/PropertyAnimation.h"

#include <cmath>

namespace platform::ui {

AnimatedValue PropertyAnimation::valueAt(dispatch::TimePoint now) const {
  const double span = duration.count();
  const double elapsed = (now - begin).count();
  if (elapsed <= 0)
    return from;
  if (span <= 0)
    return to;
  double cycles = elapsed / span;
  if (!repeats && cycles >= (autoreverses ? 2 : 1))
    return autoreverses ? from : to;
  // With autoreverses a cycle spans two durations and the second half runs backwards: at 1.5
  // spans, fmod gives 1.5, which folds to 2 - 1.5 = 0.5.
  double share = std::fmod(cycles, autoreverses ? 2.0 : 1.0);
  if (autoreverses && share > 1)
    share = 2 - share;
  if (!repeats && !autoreverses && cycles >= 1)
    share = 1;
  return interpolate(from, to, curve(share));
}

}  // namespace platform::ui
