/*
 * Makes a copy of an upright luminance image turned by a few degrees about its centre, at the same
 * size, and maps points of the copy back to the original. Each output pixel is a bilinear blend of
 * the four source pixels around the spot where its centre lands, and samples past an edge repeat
 * the nearest edge pixel.
 */
#include "platform/scanning/TiltedLuminance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::scanning {

namespace {
// Where the tilted image's point `p` lies in an image of the given size turned by `radians`.
gfx::Point sourceOf(gfx::Point p, double width, double height, double radians) {
  const double cx = width / 2, cy = height / 2;
  const double c = std::cos(radians), s = std::sin(radians);
  const double dx = p.x - cx, dy = p.y - cy;
  // A rotation about the centre: at 0 radians it returns p unchanged, and at 90 degrees (c 0, s 1)
  // it gives (cx + dy, cy − dx).
  return {cx + c * dx + s * dy, cy - s * dx + c * dy};
}
}  // namespace

TiltedLuminance TiltedLuminance::make(const UprightLuminance& source, double degrees) {
  TiltedLuminance tilted;
  tilted.degrees = degrees;
  tilted.image.width = source.width;
  tilted.image.height = source.height;
  // A zero or negative size keeps the width and height but leaves the pixels empty.
  if (source.width <= 0 || source.height <= 0)
    return tilted;
  tilted.image.pixels.resize(source.pixels.size());
  const double radians = degrees * std::numbers::pi / 180;
  const auto at = [&](int x, int y) {
    x = std::clamp(x, 0, source.width - 1);
    y = std::clamp(y, 0, source.height - 1);
    return static_cast<double>(
        source.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                      static_cast<std::size_t>(x)]);
  };
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      // Pixel centres, sampled bilinearly.
      const gfx::Point from = sourceOf({x + 0.5, y + 0.5}, source.width, source.height, radians);
      // Removing the half pixel gives index coordinates again; for fx 3.25, x0 is 3 and ax is
      // 0.25, so the blend takes 75% of column 3 and 25% of column 4.
      const double fx = from.x - 0.5, fy = from.y - 0.5;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const double ax = fx - x0, ay = fy - y0;
      const double value = (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
                           (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
      tilted.image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                          static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    }
  }
  return tilted;
}

gfx::Point TiltedLuminance::toSource(gfx::Point tilted) const {
  // Uses the same transform that built the pixels, so a decoder corner found in the tilted image
  // lands on the matching upright pixel.
  return sourceOf(tilted, image.width, image.height, degrees * std::numbers::pi / 180);
}

}  // namespace platform::scanning
