#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "platform/av/sample/SampleScene.h"

namespace bench {

// The textbook OpenCV squares search, as a baseline: blur, Canny with dilation and a sweep of
// thresholds per channel, contours, approxPolyDP, convex quadrilaterals with near-right angles;
// the largest wins.
std::optional<platform::av::sample::Corners> classicSquare(const cv::Mat& bgra);

}  // namespace bench
