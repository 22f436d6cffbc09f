#pragma once

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty, as on the phone.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

  bool isIdentity() const { return *this == AffineTransform{}; }

  // This transform, then `then`.
  AffineTransform concatenating(const AffineTransform& then) const {
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
  }
  // The scale applied to points before this transform.
  AffineTransform scaledBy(double sx, double sy) const {
    return scale(sx, sy).concatenating(*this);
  }
  // The translation applied to points before this transform.
  AffineTransform translatedBy(double x, double y) const {
    return translation(x, y).concatenating(*this);
  }
  AffineTransform inverted() const {
    const double det = a * d - b * c;
    if (det == 0)
      return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace platform::gfx
