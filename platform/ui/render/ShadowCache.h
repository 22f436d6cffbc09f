#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace platform::ui::render {

// Blurred shadow images of shapes, kept for reuse across frames (shapes are compared by their
// path relative to its bounds, so a box that moves reuses its shadow).
class ShadowCache {
 public:
  struct Shadow {
    std::shared_ptr<const gfx::Image> image;
    gfx::Rect rect;  // where the image goes, in the shape's coordinates
  };

  // The shadow of `shape` blurred by `radius` points, in `color` (its alpha included); absent
  // for an empty shape.
  std::optional<Shadow> shadow(const gfx::BezierPath& shape, double radius,
                               const gfx::Color& color);

 private:
  static constexpr std::size_t kCapacity = 64;
  struct Entry {
    gfx::BezierPath shape;
    double radius;
    gfx::Color color;
    std::shared_ptr<const gfx::Image> image;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform::ui::render
