/*
 * Draws a shape layer's optional path, filling it first and stroking over the fill, each only when
 * its color is set and, for the stroke, a positive line width.
 */
#include "platform/ui/ShapeLayer.h"

#include "platform/gfx/Canvas.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<ShapeLayer> ShapeLayer::make() {
  return std::make_shared<ShapeLayer>();
}

const Class& ShapeLayer::staticClass() {
  static const Class cls("CAShapeLayer", &Layer::staticClass(), [] { return make(); });
  return cls;
}

void ShapeLayer::draw(gfx::Canvas& canvas) const {
  // A missing or empty path draws nothing, whatever the colors.
  if (!path_ || path_->isEmpty())
    return;
  if (fillColor_)
    canvas.fill(*path_, *fillColor_);
  if (strokeColor_ && lineWidth_ > 0)
    canvas.stroke(*path_, *strokeColor_, lineWidth_);
}

}  // namespace platform::ui
