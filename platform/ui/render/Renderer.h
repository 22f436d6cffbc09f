#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/ShadowCache.h"

namespace platform::ui::render {

// Draws what is on screen: the presentation values of the layer trees of the application's
// visible windows (lowest level first) over black, at a scale in pixels per point. Hidden layers
// and layers at opacity 0 are skipped with their sublayers. Keeps its shadows between frames.
class Renderer {
 public:
  // Lays the windows out, then draws them onto a canvas of the screen's size at `scale`.
  void drawScreen(gfx::Canvas& canvas, double scale);
  // The screen at the screen's own scale, or at `scale` when given; absent when no canvas of
  // that size can be made.
  std::shared_ptr<const gfx::Bitmap> snapshot(std::optional<double> scale = std::nullopt,
                                              std::string* error = nullptr);
  // One layer tree, its superlayer's space mapped onto the canvas's current transform.
  void drawLayer(gfx::Canvas& canvas, const Layer& layer);

 private:
  void drawShadow(gfx::Canvas& canvas, const Layer& layer, const gfx::Rect& bounds);
  ShadowCache shadows_;
  // Reused between snapshots of one size: a fresh full-screen canvas costs more than drawing.
  std::unique_ptr<gfx::Canvas> canvas_;
};

}  // namespace platform::ui::render
