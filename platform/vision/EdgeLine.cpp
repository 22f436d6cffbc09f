/*
 * Measures points and spans against an edge line.
 */
#include "platform/vision/EdgeLine.h"

#include <algorithm>
#include <cmath>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

float EdgeLine::distanceTo(cv::Point2f p) const {
  // The cross product with the unit direction is the perpendicular distance.
  return std::abs(cross(direction, p - point));
}

float EdgeLine::covered(cv::Point2f a, cv::Point2f b) const {
  const float ta = at(a), tb = at(b);
  const float lo = std::min(ta, tb), hi = std::max(ta, tb);
  if (hi - lo < 1e-3f)
    return 0;
  float sum = 0;
  for (const Stretch& s : stretches) {
    // Stretches are sorted by start, so none past here can overlap.
    if (s.from > hi)
      break;
    // With stretches 0–4 and 6–10 over 2–8, the overlaps give 2 + 2, so 4 / 6.
    sum += std::max(0.0f, std::min(hi, s.to) - std::max(lo, s.from));
  }
  return sum / (hi - lo);
}

}  // namespace platform::vision
