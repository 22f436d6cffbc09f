#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace platform::gfx {

// PNG through libpng: premultiplied bitmaps are stored with straight alpha, and an opaque bitmap
// without an alpha channel.
class PngCodec {
 public:
  static bool recognizes(std::span<const std::uint8_t> data);
  static std::shared_ptr<const Bitmap> decode(std::span<const std::uint8_t> data,
                                              std::string* error);
  static std::optional<std::vector<std::uint8_t>> encode(const Bitmap& bitmap);
};

}  // namespace platform::gfx
