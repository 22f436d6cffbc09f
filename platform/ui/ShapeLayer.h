/*
 * Declares a layer that holds an optional path in its own coordinates, an optional fill color, an
 * optional stroke color and a line width, and draws them through draw. The setters only store
 * values; nothing here asks for a redraw. By default a set path is filled black and not stroked,
 * since the stroke color starts empty while the width starts at 1.
 */
#pragma once

#include <optional>

#include "platform/gfx/BezierPath.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

// A layer that fills and strokes a path (in its own coordinates).
class ShapeLayer : public Layer {
 public:
  static std::shared_ptr<ShapeLayer> make();
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  const std::optional<gfx::BezierPath>& path() const { return path_; }
  void setPath(std::optional<gfx::BezierPath> path) { path_ = std::move(path); }
  std::optional<gfx::Color> fillColor() const { return fillColor_; }
  void setFillColor(std::optional<gfx::Color> color) { fillColor_ = color; }
  std::optional<gfx::Color> strokeColor() const { return strokeColor_; }
  void setStrokeColor(std::optional<gfx::Color> color) { strokeColor_ = color; }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }

  void draw(gfx::Canvas& canvas) const override;

 private:
  std::optional<gfx::BezierPath> path_;
  // Fill defaults to black, so a path alone is drawn filled.
  std::optional<gfx::Color> fillColor_ = gfx::Color::black();
  std::optional<gfx::Color> strokeColor_;
  // A width of zero or less draws no stroke even with a stroke color.
  double lineWidth_ = 1;
};

}  // namespace platform::ui
