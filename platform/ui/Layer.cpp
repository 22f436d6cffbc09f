/*
 * Holds a layer's model geometry and style, and its place in a tree that owns sublayers and links
 * back to the parent weakly. The setters for bounds, position, transform, opacity and background
 * colour call willChange before storing. That way the current animation group sees the outgoing
 * value. Running animations live in a per-key map, and presentation() asks each for its value at
 * the main run loop's current time. Removing an animation through destruction, replacement or
 * removeAllAnimations calls its group's animationRemoved; removeAnimation, used for the natural
 * end, does not.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/PropertyAnimation.h"
#include "platform/ui/View.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<Layer> Layer::make() {
  return std::make_shared<Layer>();
}

const Class& Layer::staticClass() {
  static const Class cls("CALayer", &Object::staticClass(), [] { return make(); });
  return cls;
}

Layer::~Layer() {
  // Each group is told it has lost an animation, as when it is interrupted.
  for (auto& [key, animation] : animations_)
    animation->group->animationRemoved();
}

Layer::Presentation Layer::presentation() const {
  Presentation p{position_, bounds_, transform_, opacity_, backgroundColor_};
  // Skips the map lookups when nothing is animating.
  if (animations_.empty())
    return p;
  // std::get throws bad_variant_access if an animation yields a different alternative from the
  // property's type.
  p.position = std::get<gfx::Point>(presentationValue(AnimatedKey::position, position_));
  p.bounds = std::get<gfx::Rect>(presentationValue(AnimatedKey::bounds, bounds_));
  p.transform =
      std::get<gfx::AffineTransform>(presentationValue(AnimatedKey::transform, transform_));
  p.opacity = std::get<double>(presentationValue(AnimatedKey::opacity, opacity_));
  p.backgroundColor = std::get<std::optional<gfx::Color>>(
      presentationValue(AnimatedKey::backgroundColor, backgroundColor_));
  return p;
}

AnimatedValue Layer::presentationValue(AnimatedKey key, const AnimatedValue& model) const {
  auto found = animations_.find(key);
  if (found == animations_.end())
    return model;
  return found->second->valueAt(dispatch::RunLoop::main().now());
}

void Layer::willChange(AnimatedKey key, const AnimatedValue& from, const AnimatedValue& to) {
  // Only view-backed layers animate implicitly; plain layers change at once.
  if (!view_)
    return;
  auto group = AnimationGroup::current();
  // An unchanged value animates only to replace a running animation of the property.
  if (!group || (from == to && !animations_.contains(key)))
    return;
  // Starts from the presentation value, so an interrupted animation continues from where it is
  // drawn. If position is animating 0→100 and is at 40 when set to 200, the new animation runs
  // 40→200.
  group->animate(*this, key, presentationValue(key, from), to);
}

void Layer::setBounds(const gfx::Rect& bounds) {
  willChange(AnimatedKey::bounds, bounds_, bounds);
  bounds_ = bounds;
}

void Layer::setPosition(gfx::Point position) {
  willChange(AnimatedKey::position, position_, position);
  position_ = position;
}

void Layer::setAnchorPoint(gfx::Point anchorPoint) {
  anchorPoint_ = anchorPoint;
}

void Layer::setAffineTransform(const gfx::AffineTransform& transform) {
  willChange(AnimatedKey::transform, transform_, transform);
  transform_ = transform;
}

void Layer::setOpacity(double opacity) {
  willChange(AnimatedKey::opacity, opacity_, opacity);
  opacity_ = opacity;
}

void Layer::setBackgroundColor(std::optional<gfx::Color> color) {
  willChange(AnimatedKey::backgroundColor, backgroundColor_, color);
  backgroundColor_ = color;
}

gfx::Rect Layer::frame() const {
  // The bounds placed around the anchor. With anchor (0.5, 0.5) and size 100×50 this is (−50, −25,
  // 100, 50); at position (200, 100) the frame is (150, 75, 100, 50).
  const gfx::Rect local(-anchorPoint_.x * bounds_.size.width, -anchorPoint_.y * bounds_.size.height,
                        bounds_.size.width, bounds_.size.height);
  if (transform_.isIdentity())
    return local.offsetBy(position_.x, position_.y);
  // The transform acts about the anchor, then is moved to position; the result is the bounding box
  // of the transformed rectangle.
  gfx::AffineTransform placed = transform_;
  placed.tx += position_.x;
  placed.ty += position_.y;
  return local.applying(placed);
}

void Layer::setFrame(const gfx::Rect& frame) {
  // Standardized so a negative width or height becomes positive before use.
  const gfx::Rect f = frame.standardized();
  // As on the phone, the size goes to the bounds only while there is no transform.
  if (transform_.isIdentity())
    setBounds(gfx::Rect(bounds_.origin, f.size));
  // Position is the origin plus the anchor's share of the size: frame (10, 20, 100, 50) with
  // anchor (0.5, 0.5) gives (60, 45).
  setPosition(
      {f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height});
}

void Layer::draw(gfx::Canvas& canvas) const {
  if (view_)
    view_->draw(canvas);
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
  // The largest index clamps to the count, appending.
  insertSublayer(layer, std::numeric_limits<std::size_t>::max());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
  if (!layer || layer.get() == this)
    return;
  // Detached first, so re-adding an existing sublayer moves it rather than duplicating it; the
  // index then counts without it.
  layer->removeFromSuperlayer();
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
  layer->superlayer_ = std::static_pointer_cast<Layer>(shared_from_this());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, const Layer& below) {
  if (!layer || layer.get() == &below)
    return;
  layer->removeFromSuperlayer();
  // If below is not a sublayer, find_if returns end, so the index equals the count and the layer
  // is appended.
  auto at = std::find_if(sublayers_.begin(), sublayers_.end(),
                         [&](const auto& sub) { return sub.get() == &below; });
  insertSublayer(layer, static_cast<std::size_t>(at - sublayers_.begin()));
}

void Layer::removeFromSuperlayer() {
  auto parent = superlayer_.lock();
  // Cleared before the parent check, so the link is dropped even when the parent is already gone.
  superlayer_.reset();
  if (!parent)
    return;
  auto& siblings = parent->sublayers_;
  auto self = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sub) { return sub.get() == this; });
  if (self != siblings.end())
    siblings.erase(self);
}

std::shared_ptr<PropertyAnimation> Layer::animation(AnimatedKey key) const {
  auto found = animations_.find(key);
  return found == animations_.end() ? nullptr : found->second;
}

void Layer::addAnimation(AnimatedKey key, std::shared_ptr<PropertyAnimation> animation) {
  // Stores the new animation and returns the one it replaced, whose group is then notified.
  auto earlier = std::exchange(animations_[key], std::move(animation));
  if (earlier)
    earlier->group->animationRemoved();
}

void Layer::removeAnimation(AnimatedKey key, const void* group) {
  auto found = animations_.find(key);
  // Erases only if the animation still belongs to group, so a late end of a replaced animation
  // leaves its successor in place.
  if (found != animations_.end() && found->second->group.get() == group)
    animations_.erase(found);
}

void Layer::removeAllAnimations() {
  auto removed = std::move(animations_);
  // The moved-from map is cleared into a known empty state before groups are notified, so their
  // callbacks see no animations here.
  animations_.clear();
  for (auto& [key, animation] : removed)
    animation->group->animationRemoved();
}

bool Layer::isAnimatingWithoutInteraction() const {
  return std::any_of(animations_.begin(), animations_.end(), [](const auto& entry) {
    // Groups that are already done don't count.
    return !entry.second->group->allowsUserInteraction() && !entry.second->group->isDone();
  });
}

}  // namespace platform::ui
