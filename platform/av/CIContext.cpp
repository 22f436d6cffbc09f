/*
 * Copies a rectangle of a camera frame's BGRA pixels into a new tightly packed bitmap with every
 * alpha byte forced to 255; there is no colour conversion, so any other pixel format, a missing
 * buffer or an empty clipped area gives no bitmap.
 */
#include "platform/av/CIContext.h"

#include <cstring>

namespace platform::av {

std::shared_ptr<const gfx::Bitmap> CIContext::createCGImage(const CIImage& image,
                                                            const gfx::Rect& rect) const {
  const auto& buffer = image.pixelBuffer();
  if (!buffer || buffer->pixelFormatType() != kCVPixelFormatType_32BGRA)
    return nullptr;
  // The area is in buffer pixel coordinates, so it is clipped to the extent before use; for
  // example, rect (600, 400, 100, 100) on a 640x480 frame leaves (600, 400, 40, 80).
  const gfx::Rect area = rect.integral().intersection(image.extent());
  if (area.isEmpty())
    return nullptr;
  const int x = static_cast<int>(area.minX());
  const int y = static_cast<int>(area.minY());
  const int width = static_cast<int>(area.width());
  const int height = static_cast<int>(area.height());
  // For the example area, this is 40 * 80 * 4 = 12800 bytes, and each output row is 160 bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int r = 0; r < height; ++r) {
    // The buffer's rows may be longer than width * 4, so every row starts at bytesPerRow steps;
    // the copy then packs the rows with no gap.
    const std::uint8_t* source = buffer->baseAddress() +
                                 static_cast<std::size_t>(y + r) * buffer->bytesPerRow() +
                                 static_cast<std::size_t>(x) * 4;
    std::uint8_t* target = pixels.data() + static_cast<std::size_t>(r) * row;
    std::memcpy(target, source, row);
    // Camera frames are opaque whatever their fourth byte holds.
    for (std::size_t i = 3; i < row; i += 4)
      target[i] = 255;
  }
  return gfx::Bitmap::make(width, height, std::move(pixels));
}

}  // namespace platform::av
