#pragma once

#include <memory>

#include "platform/gfx/Geometry.h"

namespace platform::vision {

// A result of an image request. Results of any kind share this base, so a caller that expects
// one kind checks it (`as<RectangleObservation>()`).
class Observation {
 public:
  explicit Observation(float confidence) : confidence_(confidence) {}
  virtual ~Observation() = default;

  // 0…1, how sure the analysis is.
  float confidence() const { return confidence_; }

  template <typename T>
  const T* as() const {
    return dynamic_cast<const T*>(this);
  }

 private:
  float confidence_;
};

// An observation of something with a place in the image: a box normalised to 0…1 with its
// origin at the image's lower left.
class DetectedObjectObservation : public Observation {
 public:
  DetectedObjectObservation(gfx::Rect boundingBox, float confidence)
      : Observation(confidence), boundingBox_(boundingBox) {}

  const gfx::Rect& boundingBox() const { return boundingBox_; }

 private:
  gfx::Rect boundingBox_;
};

}  // namespace platform::vision
