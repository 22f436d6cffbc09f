#pragma once

#include <algorithm>
#include <array>

#include <opencv2/core/types.hpp>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

// Documents (ID-1 cards 0.63 short over long, passport pages 0.70), seen at a slant.
constexpr float kDocumentAspectFrom = 0.52f;
constexpr float kDocumentAspectTo = 0.82f;

// Short over long of an outline (corners around it), from the mean lengths of opposite sides.
inline float aspectOf(const std::array<cv::Point2f, 4>& c) {
  const float across = (length(c[1] - c[0]) + length(c[3] - c[2])) / 2;
  const float down = (length(c[2] - c[1]) + length(c[0] - c[3])) / 2;
  return std::min(across, down) / std::max({across, down, 1e-3f});
}

// A preference, not a limit: outlines of a document's shape rank first, so that a header band
// alone, or a card together with a strip of the table beside it, loses to the card.
inline float documentLikeness(float aspect) {
  const float off = std::max({0.0f, kDocumentAspectFrom - aspect, aspect - kDocumentAspectTo});
  return std::max(0.2f, 1 - off * 4);
}

// Whether an outline (corners around it) has a document's shape, the preference in full.
inline bool documentShaped(const std::array<cv::Point2f, 4>& c) {
  return documentLikeness(aspectOf(c)) == 1;
}

}  // namespace platform::vision
