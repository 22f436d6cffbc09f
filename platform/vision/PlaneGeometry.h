#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/core/types.hpp>

namespace platform::vision {

inline float cross(cv::Point2f a, cv::Point2f b) {
  return a.x * b.y - a.y * b.x;
}

inline float length(cv::Point2f v) {
  return std::sqrt(v.dot(v));
}

// The area of a convex outline of four corners in order.
inline float areaOf(const std::array<cv::Point2f, 4>& c) {
  return std::abs(cross(c[2] - c[0], c[3] - c[1])) / 2;
}

// The unit vector along v; a vanishing v stays short instead of dividing by zero.
inline cv::Point2f unit(cv::Point2f v) {
  return v * (1 / std::max(1e-3f, length(v)));
}

// The pixel at p, or the nearest one in an image of `size`: an outline may reach the frame's edge.
// Rounds by adding a half and cutting towards zero, which is exact for every point that is kept
// and much cheaper than lround; points left of or above the image clamp to its edge either way.
inline cv::Point nearestPixel(cv::Point2f p, cv::Size size) {
  return {std::clamp(static_cast<int>(p.x + 0.5f), 0, size.width - 1),
          std::clamp(static_cast<int>(p.y + 0.5f), 0, size.height - 1)};
}

// The unit normal of the segment from a to b that points to the side `inside` is on.
inline cv::Point2f inwardNormal(cv::Point2f a, cv::Point2f b, cv::Point2f inside) {
  const cv::Point2f along = unit(b - a);
  const cv::Point2f normal(-along.y, along.x);
  return normal.dot(inside - a) < 0 ? -normal : normal;
}

// Where the line through p along d meets the line through q along e; false when parallel.
inline bool intersect(cv::Point2f p, cv::Point2f d, cv::Point2f q, cv::Point2f e,
                      cv::Point2f& out) {
  const float denominator = cross(d, e);
  if (std::abs(denominator) < 1e-6f)
    return false;
  out = p + d * (cross(q - p, e) / denominator);
  return true;
}

// Cosine of the angle between two undirected unit directions, 0 (square) … 1 (parallel).
inline float cosineBetween(cv::Point2f a, cv::Point2f b) {
  return std::min(1.0f, std::abs(a.dot(b)));
}

// The cosine of an angle in degrees.
inline float cosineOf(float degrees) {
  return std::cos(degrees * static_cast<float>(CV_PI) / 180);
}

}  // namespace platform::vision
