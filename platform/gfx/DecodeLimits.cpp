/*
 * Decides from header dimensions alone whether an image may be decoded, before any pixel memory is
 * allocated.
 */
#include "platform/gfx/DecodeLimits.h"

#include "platform/gfx/Bitmap.h"

namespace platform::gfx {

std::optional<std::string> decodedSizeProblem(std::int64_t width, std::int64_t height,
                                              std::size_t dataSize, double pixelsPerByte) {
  // Bitmap limits are checked first, so their reason takes precedence.
  if (auto problem = Bitmap::sizeProblem(width, height))
    return problem;
  const std::string size = std::to_string(width) + "×" + std::to_string(height);
  // The product is taken in double.
  const double pixels = double(width) * double(height);
  if (pixels > double(kMaxDecodedPixels)) {
    return "an image of " + size + " pixels is larger than any decoded here (" +
           std::to_string(kMaxDecodedPixels) + " pixels)";
  }
  // For example, 4000×4000 is 16,000,000 pixels, which passes the 2^24 cap. But from 1000 bytes at
  // 8 pixels per byte, at most 8000 pixels can come, so it is refused.
  if (pixels > double(dataSize) * pixelsPerByte)
    return "an image of " + size + " pixels cannot come from " + std::to_string(dataSize) +
           " bytes";
  return std::nullopt;
}

}  // namespace platform::gfx
