#pragma once

#include "platform/vision/Observation.h"

namespace platform::vision {

// Four corners (normalised, origin lower left) and the box that holds them.
class RectangleObservation : public DetectedObjectObservation {
 public:
  RectangleObservation(gfx::Point topLeft, gfx::Point topRight, gfx::Point bottomRight,
                       gfx::Point bottomLeft, float confidence);

  const gfx::Point& topLeft() const { return topLeft_; }
  const gfx::Point& topRight() const { return topRight_; }
  const gfx::Point& bottomRight() const { return bottomRight_; }
  const gfx::Point& bottomLeft() const { return bottomLeft_; }

 private:
  gfx::Point topLeft_;
  gfx::Point topRight_;
  gfx::Point bottomRight_;
  gfx::Point bottomLeft_;
};

}  // namespace platform::vision
