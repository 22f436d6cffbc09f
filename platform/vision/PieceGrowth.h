#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>

namespace platform::vision {

// Outlines of the document that an outline found (corners clockwise, in pixels of the BGR image)
// may be a piece of: its photo, a colour block, a band, whose card is too faint to have edges a
// line grows from. Each side is moved outwards to where rows parallel to it step in colour or
// texture along the whole side, or stays; the moved sides that make a document's shape, larger
// than the piece, give the outlines, the most evenly stepping first, at most `most` of them.
std::vector<std::array<cv::Point2f, 4>> documentsAround(const cv::Mat& bgr,
                                                        const std::array<cv::Point2f, 4>& piece,
                                                        std::size_t most);

}  // namespace platform::vision
