/*
 * Runs this thread's rectangle detector with the request's own criteria, and reports each
 * quadrilateral's corners as shares of the image with the origin at the lower left.
 */
#include "platform/vision/DetectRectanglesRequest.h"

namespace platform::vision {

std::optional<foundation::Error> DetectRectanglesRequest::analyse(const cv::Mat& bgra,
                                                                  Observations& out) {
  const auto quads = RectangleDetector::forThisThread().detect(bgra, *this);
  const double w = bgra.cols;
  const double h = bgra.rows;
  auto normalised = [&](cv::Point2f p) {
    // Flipped and clamped, so corners found just outside the frame stay on it: on a 100-row image,
    // y = 25 gives 0.75.
    return gfx::Point{std::clamp(p.x / w, 0.0, 1.0), std::clamp(1.0 - p.y / h, 0.0, 1.0)};
  };
  for (const Quadrilateral& quad : quads) {
    out.push_back(std::make_shared<RectangleObservation>(
        normalised(quad.corners[0]), normalised(quad.corners[1]), normalised(quad.corners[2]),
        normalised(quad.corners[3]), quad.confidence));
  }
  return std::nullopt;
}

}  // namespace platform::vision
