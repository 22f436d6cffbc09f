#pragma once

#include <array>

#include <opencv2/core.hpp>

namespace platform::vision {

// An outline too long and thin for a document (clockwise corners, in pixels of the BGR image) is
// most often a card's header band whose body is too faint against the surface to have edges of
// its own. Looks along the band's sides, on either long side, for the card's far edge: where the
// mean colour of the band-wide rows changes to the surface's colour, within the distance that
// gives a document's shape. Moves that long side there and answers true when it found one.
bool growBandIntoCard(const cv::Mat& bgr, std::array<cv::Point2f, 4>& corners);

}  // namespace platform::vision
