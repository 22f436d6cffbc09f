#pragma once

#include <array>

#include <opencv2/core.hpp>

namespace platform::vision {

// Moves each side of an outline found on a smaller copy onto the edge in the full-size BGRA
// image: at points along the side, the strongest change of colour across it within `reach`
// pixels; a line fitted through them; the corners where the fitted sides meet. A side with
// too little edge keeps its place; the outline stays as it is when a corner would move more
// than twice the reach.
void refineOutline(const cv::Mat& bgra, float reach, std::array<cv::Point2f, 4>& corners);

}  // namespace platform::vision
