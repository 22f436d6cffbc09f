#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/scanning/BgraView.h"

namespace platform::scanning {

// One byte of luminance a pixel, of the image as it is shown: the view turned or mirrored as
// the orientation says, then shrunk by a whole factor by averaging each factor × factor block
// (so no pixel is dropped or repeated).
struct UprightLuminance {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;

  static UprightLuminance make(const BgraView& view, gfx::ImageOrientation orientation, int factor);
};

// Whether the orientation turns the image by a quarter, so that width and height swap.
bool isQuarterTurn(gfx::ImageOrientation orientation);

}  // namespace platform::scanning
