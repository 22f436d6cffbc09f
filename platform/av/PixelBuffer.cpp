/*
 * Allocates one frame's pixel bytes as a single zero-filled vector. Its size comes from the width,
 * the height and the per-pixel size of the format. make rejects sides outside 1 to 16384 before
 * anything is allocated.
 */
#include "platform/av/PixelBuffer.h"

namespace platform::av {

namespace {
constexpr int kMaxSide = 16384;
}

int PixelBuffer::bytesPerPixel(std::uint32_t pixelFormatType) {
  // Any code other than 32BGRA counts as one byte per pixel, so a 640-wide OneComponent8 row is
  // 640 bytes.
  return pixelFormatType == kCVPixelFormatType_32BGRA ? 4 : 1;
}

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t format)
    : width_(width),
      height_(height),
      format_(format),
      bytesPerRow_(static_cast<std::size_t>(width) * bytesPerPixel(format)),
      bytes_(bytesPerRow_ * static_cast<std::size_t>(height)) {}

std::shared_ptr<PixelBuffer> PixelBuffer::make(int width, int height,
                                               std::uint32_t pixelFormatType) {
  // Checked before construction, so a refused size allocates nothing.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return nullptr;
  return std::shared_ptr<PixelBuffer>(new PixelBuffer(width, height, pixelFormatType));
}

}  // namespace platform::av
