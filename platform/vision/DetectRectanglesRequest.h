#pragma once

#include "platform/vision/RectangleDetector.h"
#include "platform/vision/RectangleObservation.h"
#include "platform/vision/Request.h"

namespace platform::vision {

// Finds document-like quadrilaterals. Aspect ratios are short side over long side (a maximum
// above 1 means no upper bound); the size is the long side as a share of the image's shorter
// dimension; corners may be off a right angle by up to the quadrature tolerance (degrees).
// Observations come best first; at most `maximumObservations` of them (0: no limit). The
// settings start at 0.5, 1, 0.2, 30°, 0 and 1.
class DetectRectanglesRequest : public Request, public RectangleCriteria {
 public:
  using Request::Request;

 protected:
  std::optional<foundation::Error> analyse(const cv::Mat& bgra, Observations& out) override;
};

}  // namespace platform::vision
