/*
 * Computes the rectangle that content occupies in a box under a content mode. Stretching modes
 * return the box itself. Aspect modes first scale the content uniformly; the other modes keep its
 * size. The result is then aligned by a fraction per axis: 0 start, 0.5 centre, 1 end.
 */
#include "platform/ui/ContentPlacement.h"

#include <algorithm>

namespace platform::ui {

gfx::Rect placeContent(gfx::Size content, const gfx::Rect& box, ContentMode mode) {
  // Empty content cannot be scaled, since the division below would be by zero, so it fills the
  // box.
  if (content.width <= 0 || content.height <= 0)
    return box;
  gfx::Size size = content;
  switch (mode) {
    case ContentMode::scaleToFill:
    case ContentMode::redraw:
      return box;
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
      const double sx = box.width() / content.width, sy = box.height() / content.height;
      // Example: 200×100 content in a 100×100 box gives sx 0.5 and sy 1. Fit uses 0.5 for 100×50;
      // fill uses 1 for 200×100, which overflows.
      const double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      size = {content.width * s, content.height * s};
      break;
    }
    default:
      break;
  }
  // Horizontal and vertical placement: 0 start, 0.5 centre, 1 end.
  double hx = 0.5, hy = 0.5;
  switch (mode) {
    case ContentMode::top:
      hy = 0;
      break;
    case ContentMode::bottom:
      hy = 1;
      break;
    case ContentMode::left:
      hx = 0;
      break;
    case ContentMode::right:
      hx = 1;
      break;
    case ContentMode::topLeft:
      hx = 0;
      hy = 0;
      break;
    case ContentMode::topRight:
      hx = 1;
      hy = 0;
      break;
    case ContentMode::bottomLeft:
      hx = 0;
      hy = 1;
      break;
    case ContentMode::bottomRight:
      hx = 1;
      hy = 1;
      break;
    default:
      break;
  }
  // Example: 100×50 content in the box (0, 0, 100, 100) sits at y 25 when centred and at y 50 for
  // bottom. Content larger than the box gets negative offsets and extends past both sides.
  return gfx::Rect(box.minX() + (box.width() - size.width) * hx,
                   box.minY() + (box.height() - size.height) * hy, size.width, size.height);
}

}  // namespace platform::ui
