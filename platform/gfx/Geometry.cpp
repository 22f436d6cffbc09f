/*
 * Transforms a rectangle and returns the bounding box of its transformed corners.
 */
#include "platform/gfx/Geometry.h"

#include <algorithm>

#include "platform/gfx/AffineTransform.h"

namespace platform::gfx {

Rect Rect::applying(const AffineTransform& t) const {
  // All four corners are needed, because a rotation or shear can make any of them the extreme one.
  const Point corners[4] = {t.apply({minX(), minY()}), t.apply({maxX(), minY()}),
                            t.apply({minX(), maxY()}), t.apply({maxX(), maxY()})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // For example, `Rect(0, 0, 2, 1)` under a scale of (−1, 1) spans x from −2 to 0, giving
  // `Rect(-2, 0, 2, 1)`.
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace platform::gfx
