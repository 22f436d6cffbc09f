/*
 * Renders blurred shadow images for paths and keeps up to kCapacity of them. shadow moves the path
 * so its bounds start one margin from the origin, then looks for an equal entry by path, radius
 * and colour. On a miss it fills the path on a new canvas, blurs the pixels with boxBlur and
 * stores the result. The placement rect is recomputed from the caller's path on every call, so a
 * hit serves a path that has only moved.
 */
#include "platform/ui/render/ShadowCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gfx/Canvas.h"

namespace platform::ui::render {

namespace {
// Shadows are soft: one pixel a point is detail enough, and the drawing scales them up.
constexpr double kShadowScale = 1;

// Copies the path with every point shifted by dx, dy, element by element, so cache keys compare
// shapes regardless of where they sit.
gfx::BezierPath translated(const gfx::BezierPath& path, double dx, double dy) {
  gfx::BezierPath moved;
  auto shift = [&](gfx::Point p) { return gfx::Point{p.x + dx, p.y + dy}; };
  for (const auto& element : path.elements()) {
    switch (element.kind) {
      case gfx::BezierPath::Element::Kind::move:
        moved.move(shift(element.points[0]));
        break;
      case gfx::BezierPath::Element::Kind::line:
        moved.addLine(shift(element.points[0]));
        break;
      case gfx::BezierPath::Element::Kind::curve:
        moved.addCurve(shift(element.points[2]), shift(element.points[0]),
                       shift(element.points[1]));
        break;
      case gfx::BezierPath::Element::Kind::close:
        moved.close();
        break;
    }
  }
  return moved;
}

// One box-blur pass along rows (step 4) or columns (step 4 × width) of premultiplied BGRA.
void boxBlur(std::vector<std::uint8_t>& pixels, int count, int lines, std::size_t step,
             std::size_t lineStep, int radius) {
  // Each line is copied out first, because the pass writes its results in place while the window
  // still needs the original values.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(count) * 4);
  const int window = 2 * radius + 1;
  for (int l = 0; l < lines; ++l) {
    std::uint8_t* base = pixels.data() + static_cast<std::size_t>(l) * lineStep;
    for (int i = 0; i < count; ++i) {
      std::copy_n(base + static_cast<std::size_t>(i) * step, 4, line.data() + i * 4);
    }
    for (int c = 0; c < 4; ++c) {
      // Keeps a running sum over the window, with pixels beyond the ends counting as 0, so edges
      // fade. Radius 2 gives a 5-pixel window, and each step adds the pixel entering on the right
      // and drops the one leaving on the left.
      int sum = 0;
      auto at = [&](int i) {
        return i < 0 || i >= count ? 0 : line[static_cast<std::size_t>(i) * 4 + c];
      };
      for (int i = -radius; i <= radius; ++i)
        sum += at(i);
      for (int i = 0; i < count; ++i) {
        base[static_cast<std::size_t>(i) * step + c] = static_cast<std::uint8_t>(sum / window);
        sum += at(i + radius + 1) - at(i - radius);
      }
    }
  }
}
}  // namespace

std::optional<ShadowCache::Shadow> ShadowCache::shadow(const gfx::BezierPath& shape, double radius,
                                                       const gfx::Color& color) {
  const gfx::Rect box = shape.bounds();
  if (shape.isEmpty() || box.isEmpty())
    return std::nullopt;
  radius = std::max(radius, 0.0);
  // Leaves room for the blur to spread past the shape: radius 4 gives ceil(6) + 1 = 7 points on
  // each side.
  const double margin = std::ceil(radius * 1.5) + 1;
  const gfx::BezierPath relative = translated(shape, margin - box.minX(), margin - box.minY());
  const gfx::Rect placed(box.minX() - margin, box.minY() - margin, box.width() + 2 * margin,
                         box.height() + 2 * margin);
  // A linear search; a hit returns the stored image at this call's placement.
  for (auto& entry : entries_) {
    if (entry.radius == radius && entry.color == color && entry.shape == relative) {
      return Shadow{entry.image, placed};
    }
  }
  const int width = static_cast<int>(std::ceil(placed.width() * kShadowScale));
  const int height = static_cast<int>(std::ceil(placed.height() * kShadowScale));
  auto canvas = gfx::Canvas::make(width, height);
  if (!canvas)
    return std::nullopt;
  canvas->scale(kShadowScale, kShadowScale);
  canvas->fill(relative, color);
  auto drawn = canvas->makeBitmap();
  if (!drawn)
    return std::nullopt;
  std::vector<std::uint8_t> pixels(drawn->bytes().begin(), drawn->bytes().end());
  // Three box passes approximate a Gaussian whose spread is about half the radius.
  const int pass = std::max(0, static_cast<int>(std::lround(radius * kShadowScale / 2)));
  if (pass > 0) {
    for (int i = 0; i < 3; ++i) {
      boxBlur(pixels, width, height, 4, static_cast<std::size_t>(width) * 4, pass);
      boxBlur(pixels, height, width, static_cast<std::size_t>(width) * 4, 4, pass);
    }
  }
  auto bitmap = gfx::Bitmap::make(width, height, std::move(pixels));
  if (!bitmap)
    return std::nullopt;
  auto image = gfx::Image::make(bitmap, kShadowScale);
  // At capacity the front entry is dropped; it is the oldest one added, since hits never reorder
  // the list.
  if (entries_.size() >= kCapacity)
    entries_.erase(entries_.begin());
  entries_.push_back({relative, radius, color, image});
  return Shadow{image, placed};
}

}  // namespace platform::ui::render
