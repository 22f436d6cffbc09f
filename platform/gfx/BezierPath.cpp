/*
 * Records a path as a flat list of elements, each a kind plus up to three points, appended in
 * drawing order by move, addLine, addCurve and close. The rectangle factories standardize their
 * rect and trace it from the min-x, min-y corner along the min-y edge, down the max-x edge, back
 * along the max-y edge and up the min-x edge, then close. bounds and equality both read the
 * element list directly.
 */
#include "platform/gfx/BezierPath.h"

#include <algorithm>

namespace platform::gfx {

namespace {

// Control-point distance of a cubic that follows a quarter circle closely.
constexpr double kQuarterCircle = 0.5522847498;

}  // namespace

BezierPath BezierPath::rect(const Rect& rect) {
  const Rect r = rect.standardized();
  BezierPath path;
  path.move({r.minX(), r.minY()});
  path.addLine({r.maxX(), r.minY()});
  path.addLine({r.maxX(), r.maxY()});
  path.addLine({r.minX(), r.maxY()});
  path.close();
  return path;
}

BezierPath BezierPath::roundedRect(const Rect& rect, double cornerRadius, RectCorner corners) {
  const Rect r = rect.standardized();
  // The radius is clamped to at most half the shorter side; e.g. a 100×40 rect with radius 30 uses
  // 20, so the arcs on a short side meet exactly.
  const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width(), r.height()) / 2);
  // Written as !(radius > 0) so a NaN radius, which clamp passes through, falls back to the plain
  // rectangle just as zero does.
  if (!(radius > 0))
    return BezierPath::rect(r);
  // Corners left out of the set get radius 0, so their edges meet at the corner and their curve is
  // skipped.
  const auto rad = [&](RectCorner c) { return contains(corners, c) ? radius : 0.0; };
  const double tl = rad(RectCorner::topLeft), tr = rad(RectCorner::topRight);
  const double br = rad(RectCorner::bottomRight), bl = rad(RectCorner::bottomLeft);
  const double k = kQuarterCircle;

  BezierPath path;
  path.move({r.minX() + tl, r.minY()});
  path.addLine({r.maxX() - tr, r.minY()});
  if (tr > 0) {
    // Each quarter arc runs from the end of one edge to the start of the next, with controls on
    // those edges' lines radius·k from the ends toward the corner; e.g. radius 10 puts them about
    // 5.52 away.
    path.addCurve({r.maxX(), r.minY() + tr}, {r.maxX() - tr + tr * k, r.minY()},
                  {r.maxX(), r.minY() + tr - tr * k});
  }
  path.addLine({r.maxX(), r.maxY() - br});
  if (br > 0) {
    path.addCurve({r.maxX() - br, r.maxY()}, {r.maxX(), r.maxY() - br + br * k},
                  {r.maxX() - br + br * k, r.maxY()});
  }
  path.addLine({r.minX() + bl, r.maxY()});
  if (bl > 0) {
    path.addCurve({r.minX(), r.maxY() - bl}, {r.minX() + bl - bl * k, r.maxY()},
                  {r.minX(), r.maxY() - bl + bl * k});
  }
  path.addLine({r.minX(), r.minY() + tl});
  if (tl > 0) {
    path.addCurve({r.minX() + tl, r.minY()}, {r.minX(), r.minY() + tl - tl * k},
                  {r.minX() + tl - tl * k, r.minY()});
  }
  path.close();
  return path;
}

void BezierPath::move(Point to) {
  elements_.push_back({Element::Kind::move, {to, {}, {}}});
}

void BezierPath::addLine(Point to) {
  elements_.push_back({Element::Kind::line, {to, {}, {}}});
}

void BezierPath::addCurve(Point to, Point control1, Point control2) {
  // Curves store the controls first and the end last, the reverse of the argument order.
  elements_.push_back({Element::Kind::curve, {control1, control2, to}});
}

void BezierPath::close() {
  elements_.push_back({Element::Kind::close, {}});
}

Rect BezierPath::bounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Element& e : elements_) {
    // Only stored points count: one for move and line, three for curve, none for close.
    const int count = e.kind == Element::Kind::curve ? 3 : e.kind == Element::Kind::close ? 0 : 1;
    for (int i = 0; i < count; ++i) {
      const Point p = e.points[i];
      // The first point seeds all four extremes; an empty path, or one of closes only, gives the
      // zero rect at the origin.
      x0 = any ? std::min(x0, p.x) : p.x;
      y0 = any ? std::min(y0, p.y) : p.y;
      x1 = any ? std::max(x1, p.x) : p.x;
      y1 = any ? std::max(y1, p.y) : p.y;
      any = true;
    }
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool operator==(const BezierPath& a, const BezierPath& b) {
  // Paths are equal only with the same length and, element by element, the same kind and all three
  // points, so unused points must match too; the builders fill them with {}.
  return std::equal(a.elements_.begin(), a.elements_.end(), b.elements_.begin(), b.elements_.end(),
                    [](const BezierPath::Element& x, const BezierPath::Element& y) {
                      return x.kind == y.kind &&
                             std::equal(std::begin(x.points), std::end(x.points),
                                        std::begin(y.points));
                    });
}

}  // namespace platform::gfx
