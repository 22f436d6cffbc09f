#pragma once

#include <memory>

#include "platform/av/PixelBuffer.h"
#include "platform/gfx/Geometry.h"

namespace platform::av {

// An image over a pixel buffer's pixels (no copy); its extent is the buffer's size in pixels.
class CIImage {
 public:
  explicit CIImage(std::shared_ptr<const PixelBuffer> pixelBuffer)
      : pixelBuffer_(std::move(pixelBuffer)) {}

  gfx::Rect extent() const {
    return pixelBuffer_ ? gfx::Rect(0, 0, pixelBuffer_->width(), pixelBuffer_->height())
                        : gfx::Rect();
  }
  const std::shared_ptr<const PixelBuffer>& pixelBuffer() const { return pixelBuffer_; }

 private:
  std::shared_ptr<const PixelBuffer> pixelBuffer_;
};

}  // namespace platform::av
