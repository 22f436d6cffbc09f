/*
 * Draws the layer trees of the screen's windows into a canvas and hands out pixel snapshots.
 * snapshot picks a pixel size, reuses or makes the member canvas and calls drawScreen. drawScreen
 * clears to black, draws the windows by level through drawLayer and finishes with the keyboard
 * panel. drawLayer recurses through sublayers, each inside a save/restore pair so transforms,
 * alpha and clips never leak to siblings. drawShadow takes blurred images from the ShadowCache
 * member, which lives across frames.
 */
#include "platform/ui/render/Renderer.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/KeyboardPanel.h"

namespace platform::ui::render {

namespace {
// Only the low four bits of the mask are kept as corner flags.
gfx::RectCorner corners(CornerMask mask) {
  return gfx::RectCorner(mask.rawValue & 15u);
}

gfx::BezierPath outline(const Layer& layer, const gfx::Rect& bounds) {
  // A zero or negative radius gives a plain rectangle.
  if (layer.cornerRadius() <= 0)
    return gfx::BezierPath::rect(bounds);
  return gfx::BezierPath::roundedRect(bounds, layer.cornerRadius(), corners(layer.maskedCorners()));
}
}  // namespace

void Renderer::drawScreen(gfx::Canvas& canvas, double scale) {
  const gfx::Rect screen = Screen::main().bounds();
  canvas.save();
  // Copy mode replaces every pixel, so the last frame in a reused canvas cannot show through. It
  // runs before scaling, in pixel units, and the restore puts the blend mode back.
  canvas.setBlendMode(gfx::BlendMode::copy);
  canvas.fill(gfx::Rect(0, 0, canvas.pixelWidth(), canvas.pixelHeight()), gfx::Color::black());
  canvas.restore();
  canvas.save();
  canvas.scale(scale, scale);
  auto windows = Application::shared().windows();
  // The sort is stable, so windows of one level keep the application's order and later ones draw
  // on top.
  std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
    return a->windowLevel() < b->windowLevel();
  });
  for (const auto& window : windows) {
    if (window->isHidden() || !window->frame().intersects(screen))
      continue;
    window->layoutIfNeeded();
    drawLayer(canvas, window->layer());
  }
  // The keyboard panel is drawn after every window, over all of them.
  if (Keyboard::shared().isVisible())
    drawKeyboardPanel(canvas, Keyboard::shared().shownFrame());
  canvas.restore();
}

std::shared_ptr<const gfx::Bitmap> Renderer::snapshot(std::optional<double> scale,
                                                      std::string* error) {
  const double s = scale.value_or(Screen::main().scale());
  const gfx::Rect screen = Screen::main().bounds();
  // Sizes are rounded up so a fractional size still covers the screen: 390 points at scale 3 make
  // 1170 pixels.
  const int width = static_cast<int>(std::ceil(screen.width() * s));
  const int height = static_cast<int>(std::ceil(screen.height() * s));
  // A failed make leaves canvas_ empty, so the next call tries again.
  if (!canvas_ || canvas_->pixelWidth() != width || canvas_->pixelHeight() != height) {
    canvas_ = gfx::Canvas::make(width, height, error);
    if (!canvas_)
      return nullptr;
  }
  drawScreen(*canvas_, s);
  return canvas_->makeBitmap();
}

void Renderer::drawLayer(gfx::Canvas& canvas, const Layer& layer) {
  const Layer::Presentation p = layer.presentation();
  if (layer.isHidden() || p.opacity <= 0)
    return;
  const gfx::Rect bounds = p.bounds;
  const gfx::Point anchor = layer.anchorPoint();
  canvas.save();
  // Moves to the position, applies the transform there, then shifts so the anchor point of the
  // bounds lands on that position. Bounds 0,0,100,50 with anchor 0.5,0.5 at position 200,300 put
  // bounds point 50,25 at 200,300, and the transform turns about it.
  canvas.translate(p.position.x, p.position.y);
  if (!p.transform.isIdentity())
    canvas.concatenate(p.transform);
  canvas.translate(-(bounds.minX() + anchor.x * bounds.width()),
                   -(bounds.minY() + anchor.y * bounds.height()));

  // A whole subtree fades as one; a lone layer can simply draw lighter.
  const bool group = p.opacity < 1 && !layer.sublayers().empty();
  // The transparency layer composites the whole subtree once, at the end, with the opacity, so
  // overlapping sublayers do not show through each other.
  if (group) {
    canvas.beginTransparencyLayer();
  } else if (p.opacity < 1) {
    // Scales the inherited alpha; the final restore puts it back.
    canvas.setAlpha(canvas.alpha() * p.opacity);
  }

  // Drawn before the background so the shadow sits underneath it.
  drawShadow(canvas, layer, bounds);
  const gfx::BezierPath shape = outline(layer, bounds);
  if (p.backgroundColor && p.backgroundColor->alpha > 0)
    canvas.fill(shape, *p.backgroundColor);

  // This inner save scopes the clip to contents, custom drawing and sublayers; the border drawn
  // after it is not clipped.
  canvas.save();
  if (layer.masksToBounds())
    canvas.clip(shape);
  if (const auto& contents = layer.contents())
    canvas.drawImage(*contents, bounds);
  layer.draw(canvas);
  // Iterates over a copy of the list, so the loop is not disturbed if drawing changes the layer's
  // sublayers.
  for (const auto& sublayer : std::vector(layer.sublayers()))
    drawLayer(canvas, *sublayer);
  canvas.restore();

  if (layer.borderWidth() > 0 && layer.borderColor() && layer.borderColor()->alpha > 0) {
    const double w = layer.borderWidth();
    // A stroke is centred on its path, so insetting by half the width keeps it inside the bounds.
    // The corner radius shrinks by the same half, never below 0: width 2 and radius 10 give a rect
    // inset by 1 with radius 9.
    const gfx::Rect inner = bounds.insetBy(w / 2, w / 2);
    const gfx::BezierPath border =
        layer.cornerRadius() > 0
            ? gfx::BezierPath::roundedRect(inner, std::max(0.0, layer.cornerRadius() - w / 2),
                                           corners(layer.maskedCorners()))
            : gfx::BezierPath::rect(inner);
    canvas.stroke(border, *layer.borderColor(), w);
  }

  // Ends the group before the final restore, pairing with its begin.
  if (group)
    canvas.endTransparencyLayer(p.opacity);
  canvas.restore();
}

void Renderer::drawShadow(gfx::Canvas& canvas, const Layer& layer, const gfx::Rect& bounds) {
  const auto color = layer.shadowColor();
  if (layer.shadowOpacity() <= 0 || !color || color->alpha <= 0)
    return;
  // An explicit shadow path takes precedence over the layer's outline.
  const gfx::BezierPath shape = layer.shadowPath().value_or(outline(layer, bounds));
  auto shadow = shadows_.shadow(
      shape, layer.shadowRadius(),
      color->withAlphaComponent(color->alpha * std::min(layer.shadowOpacity(), 1.0)));
  if (!shadow)
    return;
  const gfx::Size offset = layer.shadowOffset();
  // The cached image's rect is in the layer's bounds space; the offset only moves it.
  canvas.drawImage(*shadow->image, shadow->rect.offsetBy(offset.width, offset.height));
}

}  // namespace platform::ui::render
