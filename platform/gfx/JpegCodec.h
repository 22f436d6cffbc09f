#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace platform::gfx {

// JPEG through libjpeg-turbo. JPEG has no alpha: the premultiplied colours are written, which is
// the bitmap over black.
class JpegCodec {
 public:
  static bool recognizes(std::span<const std::uint8_t> data);
  static std::shared_ptr<const Bitmap> decode(std::span<const std::uint8_t> data,
                                              std::string* error);
  // Quality 0…1 maps to the encoder's round(q × 100), at least 1.
  static std::optional<std::vector<std::uint8_t>> encode(const Bitmap& bitmap, double quality);
  static int encoderQuality(double quality);
};

}  // namespace platform::gfx
