#pragma once

#include <array>

#include <opencv2/core.hpp>

#include "platform/vision/ColourGradient.h"

namespace platform::vision {

// Moves each side of the outline `corners` (clockwise, in the gradient's pixels) outwards onto
// the outermost parallel edge that the two sides beside it run on to: a document's outer edge
// rather than the inner edge of a header band or a printed frame of the same shape. A side
// stays where the sides beside it stop, which is where the document ends.
void moveToOuterEdges(const ColourGradient& gradient, const cv::Mat& bgr, float threshold,
                      std::array<cv::Point2f, 4>& corners);

}  // namespace platform::vision
