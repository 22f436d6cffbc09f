#pragma once

#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

enum class RectCorner : unsigned {
  topLeft = 1,
  topRight = 2,
  bottomLeft = 4,
  bottomRight = 8,
  allCorners = 15,
};
constexpr RectCorner operator|(RectCorner a, RectCorner b) {
  return RectCorner(unsigned(a) | unsigned(b));
}
constexpr bool contains(RectCorner set, RectCorner corner) {
  return (unsigned(set) & unsigned(corner)) != 0;
}

// A path of straight lines and cubic curves, for filling, stroking, clipping and layer shadows.
class BezierPath {
 public:
  struct Element {
    enum class Kind { move, line, curve, close } kind;
    Point points[3];  // move and line use the first; curve: two controls, then the end.
  };

  BezierPath() = default;
  static BezierPath rect(const Rect& rect);
  // Corners not in `corners` stay square; the radius is limited to half the shorter side.
  static BezierPath roundedRect(const Rect& rect, double cornerRadius,
                                RectCorner corners = RectCorner::allCorners);

  void move(Point to);
  void addLine(Point to);
  void addCurve(Point to, Point control1, Point control2);
  void close();

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }
  // The smallest rectangle holding every point of the path, control points included.
  Rect bounds() const;

  friend bool operator==(const BezierPath&, const BezierPath&);

 private:
  std::vector<Element> elements_;
};

}  // namespace platform::gfx
