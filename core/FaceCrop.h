#pragma once

#include "platform/gfx/Geometry.h"

namespace kandorell {

// The crop around a face box (normalised, origin lower left) on a W × H bitmap, in the bitmap's
// pixel space (origin top left): a sixth of the box's width further on each side, two thirds of
// its height above it and a third below.
inline platform::gfx::Rect faceCropRectangle(const platform::gfx::Rect& box, double W, double H) {
  const double bx = box.origin.x, by = box.origin.y, bw = box.size.width, bh = box.size.height;
  const double a = W * bw;
  const double x = W * bx + a / (-6);
  const double y = H * ((1 - by - bh) + bh / (-1.5));
  const double width = a + a / 3;
  const double height = H * bh + H * bh;
  return platform::gfx::Rect(x, y, width, height);
}

}  // namespace kandorell
