#pragma once

#include <array>

#include <opencv2/core.hpp>

namespace platform::vision {

// Moves sides of an outline (clockwise corners, in pixels of the BGR image) outwards onto a
// faint outer edge of its document: rows parallel to the side, in pieces, step there in colour or
// texture, and so do strips along the sides beside it as far as that. A header band of nearly
// the surface's shade adds no edge a line could grow from, but its rows differ from the surface.
// Answers whether a side moved.
bool extendToFaintEdges(const cv::Mat& bgr, std::array<cv::Point2f, 4>& corners);

}  // namespace platform::vision
