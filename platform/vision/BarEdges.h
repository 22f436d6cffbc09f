#pragma once

#include <opencv2/core.hpp>

namespace platform::vision {

// Share of a side (from `a` to `b`, `inwards` its unit normal towards the outline's inside) that
// is an edge of a bar rather than of a region: a ruled line or a grid's stroke, with the same
// colour on its far side as on the near side of the edge. `reach` is how far the far side is
// looked at, beyond the widest such stroke.
float barShare(const cv::Mat& bgr, cv::Point2f a, cv::Point2f b, cv::Point2f inwards, float reach);

// How far the far side of a stroke is looked at for a side whose neighbours are `across` long:
// wider than a grid's thick strokes, narrower than a header band.
float strokeReach(float across);

// A side is a stroke's edge when this share of it is.
constexpr float kStrokeSide = 0.5f;

}  // namespace platform::vision
