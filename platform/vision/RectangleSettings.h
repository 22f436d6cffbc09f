#pragma once

#include <array>
#include <cmath>

#include <opencv2/core/types.hpp>

#include "platform/vision/PlaneGeometry.h"

// What the rectangle detector's steps share: how sides are judged, and the outline's shape.
namespace platform::vision::rectangles {

// Sides are checked at a lower threshold than lines are grown from: a card's side that is
// strong along its header band and faint along the body still lies on one line.
constexpr float kEvidenceThreshold = 30;
// Every side of an outline must lie on edges for at least this share of its length.
constexpr float kWeakestSide = 0.75f;
// A side that no grown line follows (too faint, or broken up by the surface's texture) may close
// an outline whose other three sides are clear (edges along this share of each), when edges at a
// low threshold cover this share of it.
constexpr float kFaintThreshold = 15;
constexpr float kFaintSide = 0.55f;
constexpr float kClearSide = 0.9f;
// Line segments must span at least this share of every side before the pixels are looked at.
constexpr float kLeastSpanned = 0.4f;

inline bool isConvex(const std::array<cv::Point2f, 4>& p) {
  float sign = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const float c = cross(p[(i + 1) % 4] - p[i], p[(i + 2) % 4] - p[(i + 1) % 4]);
    if (std::abs(c) < 1e-3f)
      return false;
    if (sign == 0)
      sign = c;
    if ((c > 0) != (sign > 0))
      return false;
  }
  return true;
}

inline bool nearRightAngles(const std::array<cv::Point2f, 4>& corners, float tolerance) {
  // Within `tolerance` of a right angle: the cosine of the angle at each corner is at most the
  // sine of the tolerance either way.
  const float most = std::sin(tolerance * static_cast<float>(CV_PI) / 180);
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f u = corners[(k + 1) % 4] - corners[k];
    const cv::Point2f v = corners[(k + 3) % 4] - corners[k];
    if (std::abs(u.dot(v)) > most * length(u) * length(v))
      return false;
  }
  return true;
}

}  // namespace platform::vision::rectangles
