/*
 * Draws system symbol images on demand by name into an image context at the main screen's scale,
 * returning them as template images so a tint can color them. Only one name is known and others
 * give null. The cross-in-disc symbol fills a circle on a 60-point square and then draws two
 * diagonal bars in clear blend mode, which erases them from the disc and leaves transparent
 * strokes.
 */
#include "platform/ui/SystemImage.h"

#include <cmath>

#include "platform/gfx/BezierPath.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

constexpr double kSymbolSide = 60;

// A bar of the cross: a line of the given half-width from one point to another.
gfx::BezierPath bar(gfx::Point from, gfx::Point to, double halfWidth) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  // The unit normal of the line scaled to the half-width: from (0,0) to (10,0) with half-width 2
  // gives (0, 2), so the bar spans y from -2 to 2.
  const double nx = -dy / length * halfWidth;
  const double ny = dx / length * halfWidth;
  gfx::BezierPath path;
  path.move({from.x + nx, from.y + ny});
  path.addLine({to.x + nx, to.y + ny});
  path.addLine({to.x - nx, to.y - ny});
  path.addLine({from.x - nx, from.y - ny});
  path.close();
  return path;
}

// A filled disc with a cross cut out of it.
std::shared_ptr<const gfx::Image> xmarkCircleFill() {
  const gfx::Size size{kSymbolSide, kSymbolSide};
  auto context = gfx::ImageContext::begin(size, false, Screen::main().scale());
  // A failed context or canvas yields no image.
  if (!context || !context->canvas())
    return nullptr;
  gfx::Canvas& canvas = *context->canvas();
  const double side = kSymbolSide;
  // A 58-point square inset by 1 with radius 29 is a full circle.
  canvas.fill(gfx::BezierPath::roundedRect({1, 1, side - 2, side - 2}, side / 2 - 1),
              gfx::Color::black());
  // Later fills erase instead of paint, cutting the cross through the disc.
  canvas.setBlendMode(gfx::BlendMode::clear);
  // On the 60-point side the bars run from 19.8 to 40.2 on each axis, 5.4 points wide.
  const double near = side * 0.33;
  const double far = side * 0.67;
  const double halfWidth = side * 0.045;
  canvas.fill(bar({near, near}, {far, far}, halfWidth), gfx::Color::black());
  canvas.fill(bar({far, near}, {near, far}, halfWidth), gfx::Color::black());
  auto image = context->image();
  return image ? image->withRenderingMode(gfx::RenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

std::shared_ptr<const gfx::Image> systemImage(std::string_view name) {
  if (name == "xmark.circle.fill")
    return xmarkCircleFill();
  return nullptr;
}

}  // namespace platform::ui
