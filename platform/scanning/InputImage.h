#pragma once

#include <memory>

#include "platform/gfx/Image.h"

namespace platform::scanning {

// An image handed to the on-device scanners, with the orientation in which it is shown.
class InputImage {
 public:
  // Takes the image's own orientation; an absent image gives an input that scans as an error.
  explicit InputImage(std::shared_ptr<const gfx::Image> image)
      : image_(std::move(image)),
        orientation_(image_ ? image_->imageOrientation() : gfx::ImageOrientation::up) {}

  const std::shared_ptr<const gfx::Image>& image() const { return image_; }
  gfx::ImageOrientation orientation() const { return orientation_; }
  void setOrientation(gfx::ImageOrientation orientation) { orientation_ = orientation; }

 private:
  std::shared_ptr<const gfx::Image> image_;
  gfx::ImageOrientation orientation_;
};

}  // namespace platform::scanning
