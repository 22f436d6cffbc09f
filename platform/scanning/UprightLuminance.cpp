/*
 * Turns a BGRA view into an upright, shrunk luminance image in one pass. walkFor picks a start
 * offset and two byte steps so that stepping through shown columns and rows reads the matching
 * source pixel for any orientation. make averages each factor × factor block read that way into
 * one output byte.
 */
#include "platform/scanning/UprightLuminance.h"

#include <cstddef>

namespace platform::scanning {
namespace {

// Where the shown image's (0, 0) lies in the view, and the byte steps of one shown pixel to
// the right (du) and one down (dv).
struct Walk {
  std::ptrdiff_t origin;
  std::ptrdiff_t du;
  std::ptrdiff_t dv;
};

Walk walkFor(const BgraView& view, gfx::ImageOrientation orientation) {
  using gfx::ImageOrientation;
  const auto row = static_cast<std::ptrdiff_t>(view.bytesPerRow);
  // These are the byte offsets of the last column and last row: a 100×50 view with 400 bytes a row
  // gives right 396 and bottom 19600.
  const std::ptrdiff_t right = static_cast<std::ptrdiff_t>(view.width - 1) * 4;
  const std::ptrdiff_t bottom = static_cast<std::ptrdiff_t>(view.height - 1) * row;
  switch (orientation) {
    case ImageOrientation::up:
      return {0, 4, row};
    case ImageOrientation::down:
      return {right + bottom, -4, -row};
    case ImageOrientation::upMirrored:
      return {right, -4, row};
    case ImageOrientation::downMirrored:
      return {bottom, 4, -row};
    case ImageOrientation::right:
      // Shown rightwards walks up the source from its bottom-left corner, and shown downwards
      // walks right.
      return {bottom, -row, 4};
    case ImageOrientation::left:
      return {right, row, -4};
    case ImageOrientation::leftMirrored:
      return {0, row, 4};
    case ImageOrientation::rightMirrored:
      return {right + bottom, -row, -4};
  }
  return {0, 4, row};
}

// The weights ZXing uses for BGRX input, so both paths see the same grey.
unsigned luminance(const std::uint8_t* bgra) {
  // The weights sum to 1024, and adding 0x200 before the shift rounds to nearest, so white (255,
  // 255, 255) gives 255.
  return (306u * bgra[2] + 601u * bgra[1] + 117u * bgra[0] + 0x200u) >> 10;
}

}  // namespace

bool isQuarterTurn(gfx::ImageOrientation orientation) {
  using gfx::ImageOrientation;
  return orientation == ImageOrientation::left || orientation == ImageOrientation::right ||
         orientation == ImageOrientation::leftMirrored ||
         orientation == ImageOrientation::rightMirrored;
}

UprightLuminance UprightLuminance::make(const BgraView& view, gfx::ImageOrientation orientation,
                                        int factor) {
  const int shownWidth = isQuarterTurn(orientation) ? view.height : view.width;
  const int shownHeight = isQuarterTurn(orientation) ? view.width : view.height;
  UprightLuminance out;
  // Integer division drops any partial block: 1000 shown columns with factor 3 give 333, so the
  // last column is never read.
  out.width = shownWidth / factor;
  out.height = shownHeight / factor;
  // An image too small for one block comes back empty with zero size.
  if (out.width <= 0 || out.height <= 0)
    return {};
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));

  const Walk walk = walkFor(view, orientation);
  const unsigned area = static_cast<unsigned>(factor * factor);
  std::uint8_t* target = out.pixels.data();
  for (int v = 0; v < out.height; ++v) {
    for (int u = 0; u < out.width; ++u) {
      unsigned sum = 0;
      const std::ptrdiff_t block = walk.origin + static_cast<std::ptrdiff_t>(u) * factor * walk.du +
                                   static_cast<std::ptrdiff_t>(v) * factor * walk.dv;
      for (int j = 0; j < factor; ++j) {
        const std::uint8_t* p = view.pixels + block + j * walk.dv;
        for (int i = 0; i < factor; ++i, p += walk.du)
          sum += luminance(p);
      }
      *target++ = static_cast<std::uint8_t>(sum / area);
    }
  }
  return out;
}

}  // namespace platform::scanning
