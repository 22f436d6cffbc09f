/*
 * Builds a rectangle observation from four corners and passes the base class the upright box that
 * holds them, taken from the least and greatest x and y of the four points.
 */
#include "platform/vision/RectangleObservation.h"

#include <algorithm>

namespace platform::vision {

namespace {

gfx::Rect boxAround(const gfx::Point& a, const gfx::Point& b, const gfx::Point& c,
                    const gfx::Point& d) {
  const double minX = std::min({a.x, b.x, c.x, d.x});
  const double maxX = std::max({a.x, b.x, c.x, d.x});
  const double minY = std::min({a.y, b.y, c.y, d.y});
  const double maxY = std::max({a.y, b.y, c.y, d.y});
  // Each maximum is at least its minimum, so width and height are never negative. For example,
  // corners (0.2,0.8), (0.6,0.9), (0.7,0.3) and (0.1,0.2) give a box at (0.1,0.2) that is 0.6 wide
  // and 0.7 high.
  return gfx::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

RectangleObservation::RectangleObservation(gfx::Point topLeft, gfx::Point topRight,
                                           gfx::Point bottomRight, gfx::Point bottomLeft,
                                           float confidence)
    : DetectedObjectObservation(boxAround(topLeft, topRight, bottomRight, bottomLeft), confidence),
      topLeft_(topLeft),
      topRight_(topRight),
      bottomRight_(bottomRight),
      bottomLeft_(bottomLeft) {}

}  // namespace platform::vision
