#pragma once

#include "platform/vision/FaceObservation.h"
#include "platform/vision/Request.h"

namespace platform::vision {

// Finds upright faces (about 40 pixels across or more) and rates each for capture quality 0…1
// from how clearly it is a face. Observations come left to right.
class DetectFaceCaptureQualityRequest : public Request {
 public:
  using Request::Request;

 protected:
  std::optional<foundation::Error> analyse(const cv::Mat& bgra, Observations& out) override;
};

}  // namespace platform::vision
