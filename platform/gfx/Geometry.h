#pragma once

#include <algorithm>
#include <cmath>

namespace platform::gfx {

// Points, origin at the top left, y growing downwards.
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct AffineTransform;

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point o, Size s) : origin(o), size(s) {}
  Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  double minX() const { return std::min(origin.x, origin.x + size.width); }
  double maxX() const { return std::max(origin.x, origin.x + size.width); }
  double midX() const { return origin.x + size.width / 2; }
  double minY() const { return std::min(origin.y, origin.y + size.height); }
  double maxY() const { return std::max(origin.y, origin.y + size.height); }
  double midY() const { return origin.y + size.height / 2; }
  double width() const { return std::abs(size.width); }
  double height() const { return std::abs(size.height); }
  bool isEmpty() const { return size.width == 0 || size.height == 0; }

  // The same rectangle with a positive width and height.
  Rect standardized() const { return Rect(minX(), minY(), width(), height()); }
  // The smallest rectangle with whole-number edges that contains this one.
  Rect integral() const {
    const Rect r = standardized();
    const double x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    return Rect(x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0);
  }
  // The overlap of two rectangles; empty at the origin when they do not overlap.
  Rect intersection(const Rect& other) const {
    const double x0 = std::max(minX(), other.minX()), x1 = std::min(maxX(), other.maxX());
    const double y0 = std::max(minY(), other.minY()), y1 = std::min(maxY(), other.maxY());
    if (x1 <= x0 || y1 <= y0)
      return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
  bool contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  Rect insetBy(double dx, double dy) const {
    const Rect r = standardized();
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
  }
  Rect offsetBy(double dx, double dy) const {
    return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
  }
  // The bounding rectangle of the transformed corners, with a positive size.
  Rect applying(const AffineTransform& t) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::gfx
