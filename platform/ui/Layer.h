#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AnimatedValue.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/CornerMask.h"

namespace platform::gfx {
class Canvas;
}

namespace platform::ui {

class View;
struct PropertyAnimation;

// A rectangle in the drawing tree. A view's geometry, opacity, visibility and background live in
// its layer; sublayers draw in list order, back to front, and a view's subviews' layers sit in
// that list beside plain sublayers. Plain layers take no touches.
class Layer : public foundation::Object {
 public:
  static std::shared_ptr<Layer> make();
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  Layer() = default;
  ~Layer() override;

  // The values drawn at this moment: the model's, or interpolated ones while animating.
  struct Presentation {
    gfx::Point position;
    gfx::Rect bounds;
    gfx::AffineTransform transform;
    double opacity = 1;
    std::optional<gfx::Color> backgroundColor;
  };
  Presentation presentation() const;

  gfx::Rect bounds() const { return bounds_; }
  void setBounds(const gfx::Rect& bounds);
  gfx::Point position() const { return position_; }
  void setPosition(gfx::Point position);
  gfx::Point anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(gfx::Point anchorPoint);
  gfx::AffineTransform affineTransform() const { return transform_; }
  void setAffineTransform(const gfx::AffineTransform& transform);
  // The bounding box of the transformed bounds in the superlayer's space.
  gfx::Rect frame() const;
  void setFrame(const gfx::Rect& frame);

  double opacity() const { return opacity_; }
  void setOpacity(double opacity);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  std::optional<gfx::Color> backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<gfx::Color> color);

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }
  CornerMask maskedCorners() const { return maskedCorners_; }
  void setMaskedCorners(CornerMask corners) { maskedCorners_ = corners; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width) { borderWidth_ = width; }
  std::optional<gfx::Color> borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<gfx::Color> color) { borderColor_ = color; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

  std::optional<gfx::Color> shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<gfx::Color> color) { shadowColor_ = color; }
  gfx::Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(gfx::Size offset) { shadowOffset_ = offset; }
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius) { shadowRadius_ = radius; }
  // The shadow's shape in the layer's coordinates; absent: the rounded bounds.
  const std::optional<gfx::BezierPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<gfx::BezierPath> path) { shadowPath_ = std::move(path); }

  // An image drawn stretched over the bounds, below any drawing of the layer's view.
  const std::shared_ptr<const gfx::Image>& contents() const { return contents_; }
  void setContents(std::shared_ptr<const gfx::Image> image) { contents_ = std::move(image); }

  // Draws the layer's own content over its background and contents image, in its bounds'
  // coordinates: by default its view's drawing.
  virtual void draw(gfx::Canvas& canvas) const;

  // The tree.
  std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  void addSublayer(const std::shared_ptr<Layer>& layer);
  // An index beyond the count appends.
  void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
  void insertSublayer(const std::shared_ptr<Layer>& layer, const Layer& below);
  void removeFromSuperlayer();

  // The view this layer backs, if any.
  View* view() const { return view_; }

  // Animations: at most one per property; adding replaces (and interrupts) the earlier one.
  std::shared_ptr<PropertyAnimation> animation(AnimatedKey key) const;
  void addAnimation(AnimatedKey key, std::shared_ptr<PropertyAnimation> animation);
  // Removes the animation of `key` when it belongs to `group` (its natural end).
  void removeAnimation(AnimatedKey key, const void* group);
  // Removes every animation, interrupting their groups.
  void removeAllAnimations();
  bool hasAnimations() const { return !animations_.empty(); }
  // Whether a running animation without allow-user-interaction moves this layer.
  bool isAnimatingWithoutInteraction() const;

 private:
  friend class View;
  void setView(View* view) { view_ = view; }
  void willChange(AnimatedKey key, const AnimatedValue& from, const AnimatedValue& to);
  AnimatedValue presentationValue(AnimatedKey key, const AnimatedValue& model) const;

  gfx::Rect bounds_;
  gfx::Point position_;
  gfx::Point anchorPoint_{0.5, 0.5};
  gfx::AffineTransform transform_;
  double opacity_ = 1;
  bool hidden_ = false;
  std::optional<gfx::Color> backgroundColor_;
  double cornerRadius_ = 0;
  CornerMask maskedCorners_;
  double borderWidth_ = 0;
  std::optional<gfx::Color> borderColor_ = gfx::Color::black();
  bool masksToBounds_ = false;
  std::optional<gfx::Color> shadowColor_ = gfx::Color::black();
  gfx::Size shadowOffset_{0, -3};
  double shadowOpacity_ = 0;
  double shadowRadius_ = 3;
  std::optional<gfx::BezierPath> shadowPath_;
  std::shared_ptr<const gfx::Image> contents_;
  std::weak_ptr<Layer> superlayer_;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  View* view_ = nullptr;
  std::map<AnimatedKey, std::shared_ptr<PropertyAnimation>> animations_;
};

}  // namespace platform::ui
