#pragma once

#include <optional>

#include "platform/vision/Observation.h"

namespace platform::vision {

// A face's box (normalised, origin lower left) and, when computed, its capture quality 0…1.
class FaceObservation : public DetectedObjectObservation {
 public:
  FaceObservation(gfx::Rect boundingBox, float confidence, std::optional<float> faceCaptureQuality)
      : DetectedObjectObservation(boundingBox, confidence), quality_(faceCaptureQuality) {}

  std::optional<float> faceCaptureQuality() const { return quality_; }

 private:
  std::optional<float> quality_;
};

}  // namespace platform::vision
