#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace kdtest {

// A bitmap whose every pixel differs from its neighbours (so crops and round trips show any
// shift), with valid premultiplied colours; when `withAlpha`, alpha runs from 0 to 255 along x.
inline std::shared_ptr<const platform::gfx::Bitmap> gradientBitmap(int width, int height,
                                                                   bool withAlpha = false) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
      const unsigned a = withAlpha ? unsigned(x * 255 / (width > 1 ? width - 1 : 1)) : 255;
      const unsigned b = (x * 7 + y * 3) % 256, g = (x + y * 5) % 256, r = (x * y) % 256;
      p[0] = std::uint8_t(b * a / 255);
      p[1] = std::uint8_t(g * a / 255);
      p[2] = std::uint8_t(r * a / 255);
      p[3] = std::uint8_t(a);
    }
  }
  return platform::gfx::Bitmap::make(width, height, std::move(px));
}

// The four bytes of pixel (x, y).
inline std::vector<std::uint8_t> pixelAt(const platform::gfx::Bitmap& bitmap, int x, int y) {
  const auto* p =
      bitmap.bytes().data() + static_cast<std::size_t>(y) * bitmap.bytesPerRow() + x * 4;
  return {p, p + 4};
}

}  // namespace kdtest
