#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Image.h"

namespace kandorell {

// Finds the faces on a document image and keeps a crop of each, reaching a sixth of the face's
// width beyond it on either side, two thirds of its height above and a third below. Runs
// synchronously on the caller's thread; one thread at a time.
class FaceDetection {
 public:
  FaceDetection() = default;

  // The crops found so far, in the order found; only ever grows.
  std::vector<std::shared_ptr<const platform::gfx::Image>> detectedFaces;

  // Appends a crop for every face found on `document`; an absent or unreadable image adds none.
  void faceDetection(const std::shared_ptr<const platform::gfx::Image>& document);

  std::vector<std::shared_ptr<const platform::gfx::Image>> getDetectedFaces() const {
    return detectedFaces;
  }
};

}  // namespace kandorell
