#pragma once

#include <memory>

#include "platform/av/CIImage.h"
#include "platform/gfx/Bitmap.h"

namespace platform::av {

// Renders camera images into bitmaps.
class CIContext {
 public:
  // The pixels of `rect` (whole pixels, clipped to the extent) as an opaque bitmap; absent for
  // a rect outside the image or a buffer that is not BGRA.
  std::shared_ptr<const gfx::Bitmap> createCGImage(const CIImage& image,
                                                   const gfx::Rect& rect) const;
};

}  // namespace platform::av
