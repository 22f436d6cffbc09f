/*
 * Implements the base view: a tree of views kept in step with a tree of layers. The layer holds
 * the frame, bounds, hidden state and background; the view holds its subviews, a weak superview
 * and window, tint, gesture recognizers and layout flags. Attaching and detaching keep subview
 * order and sublayer order matching, remove constraints that would cross the cut, and pass the
 * window down the subtree. setNeedsLayout and setNeedsUpdateConstraints only set flags and ask the
 * window for a pass. runLayoutPass at the root updates constraints, solves them, applies frames
 * and runs layoutSubviews on marked views. Points and rects convert through each layer's anchor,
 * transform and position up to the top view.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/dispatch/MainThread.h"
#include "platform/foundation/Console.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/AppearanceProxy.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<View> View::make(const gfx::Rect& frame) {
  auto view = std::make_shared<View>();
  view->setFrame(frame);
  return view;
}

const Class& View::staticClass() {
  static const Class cls("UIView", &Object::staticClass(), [] { return make(); });
  return cls;
}

View::View() : layer_(Layer::make()) {
  // The layer keeps a raw pointer back to this view; the destructor clears it so the layer never
  // reaches a destroyed view.
  layer_->setView(this);
}

View::~View() {
  layer_->setView(nullptr);
  for (auto& recognizer : recognizers_)
    recognizer->setView(nullptr);
}

void View::setFrame(const gfx::Rect& frame) {
  const gfx::Size before = bounds().size;
  layer_->setFrame(frame);
  // Only a size change marks layout; moving the view leaves its subviews' layout as it was.
  if (bounds().size != before)
    setNeedsLayout();
}

void View::setBounds(const gfx::Rect& bounds) {
  const gfx::Size before = this->bounds().size;
  layer_->setBounds(bounds);
  if (bounds.size != before)
    setNeedsLayout();
}

void View::setHidden(bool hidden) {
  if (hidden == isHidden())
    return;
  layer_->setHidden(hidden);
  // A view's visibility changes what its parent's constraints see, so the parent is marked to
  // update them.
  if (auto parent = superview())
    parent->setNeedsUpdateConstraints();
}

void View::setBackgroundColor(std::optional<gfx::Color> color) {
  layer_->setBackgroundColor(color);
}

gfx::Color View::tintColor() const {
  for (const View* view = this; view;) {
    if (view->tintColor_)
      return *view->tintColor_;
    // The parent is held in a shared pointer while it is read; with no tint anywhere up the chain,
    // system blue is used.
    auto parent = view->superview_.lock();
    view = parent.get();
  }
  return gfx::Color::systemBlue();
}

void View::setTintColor(std::optional<gfx::Color> color) {
  tintColor_ = color;
  notifyTintChanged();
}

void View::notifyTintChanged() {
  tintColorDidChange();
  // Every descendant is told, even one that has its own tint.
  for (auto& sub : subviews_)
    sub->notifyTintChanged();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  // The maximum index means append; attach clamps it.
  attach(view, std::numeric_limits<std::size_t>::max());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  attach(view, index);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
  dispatch::assertMainThread("View::addSubview");
  // Null, this view itself, or one of its ancestors is refused, since adding it would make a
  // cycle.
  if (!view || view.get() == this || isDescendant(*view))
    return;
  const bool sameParent = view->superview_.lock().get() == this;
  // Reordering within the same parent only moves the entry and its layer. It skips the full
  // detach, with its willRemoveSubview and constraint removal, and sends none of the move
  // notifications at the end.
  if (sameParent) {
    subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    view->layer_->removeFromSuperlayer();
  } else {
    view->detachFromSuperview();
  }
  // The clamp comes after removal, so the index counts the list without the view. For example,
  // moving A of [A, B, C] to index 2 gives [B, C, A].
  index = std::min(index, subviews_.size());
  // The layer goes just below the layer of the subview it now precedes, or on top.
  if (index < subviews_.size()) {
    layer_->insertSublayer(view->layer_, *subviews_[index]->layer_);
  } else {
    layer_->addSublayer(view->layer_);
  }
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = sharedView();
  // A view that was a layout root keeps no engine once it has a parent; a new one is made if it
  // runs a pass as root again.
  view->layoutEngine_.reset();
  setNeedsLayout();
  if (sameParent)
    return;
  view->notifyTintChanged();
  view->didMoveToSuperview();
  view->moveToWindow(window());
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  // Adding the view again to the same parent appends it, which puts its layer on top.
  if (view && view->superview_.lock().get() == this)
    addSubview(view);
}

void View::removeFromSuperview() {
  dispatch::assertMainThread("View::removeFromSuperview");
  if (superview_.expired())
    return;
  // The parent's subviews entry may be the last owner, so this reference keeps the view alive
  // through the detach and the notifications.
  auto keep = sharedView();
  detachFromSuperview();
  didMoveToSuperview();
  moveToWindow(nullptr);
}

void View::detachFromSuperview() {
  auto parent = superview_.lock();
  if (!parent)
    return;
  // The parent is told before the entry goes, and the constraint removal relies on the subviews
  // still hanging under this view.
  parent->willRemoveSubview(sharedView());
  removeConstraintsToOutside(*parent);
  auto self = std::find_if(parent->subviews_.begin(), parent->subviews_.end(),
                           [this](const auto& sub) { return sub.get() == this; });
  parent->subviews_.erase(self);
  layer_->removeFromSuperlayer();
  superview_.reset();
  parent->setNeedsLayout();
}

bool View::isDescendant(const View& of) const {
  std::shared_ptr<View> hold;
  // hold keeps each superview alive while the loop reads it.
  for (const View* view = this; view; view = hold.get()) {
    if (view == &of)
      return true;
    hold = view->superview_.lock();
  }
  return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  if (tag_ == tag)
    return sharedView();
  for (auto& sub : subviews_) {
    if (auto found = sub->viewWithTag(tag))
      return found;
  }
  return nullptr;
}

void View::moveToWindow(const std::shared_ptr<Window>& window) {
  if (window_.lock() == window)
    return;
  if (!window) {
    // This runs before window_ changes, because isFirstResponder asks the current window.
    if (auto old = window_.lock(); old && isFirstResponder())
      resignFirstResponder();
    layer_->removeAllAnimations();
  }
  window_ = window;
  // Appearance defaults apply only once, the first time the view enters a window.
  if (window && !appearanceApplied_) {
    appearanceApplied_ = true;
    AppearanceProxy::applyTo(*this, appearanceCustomized_);
  }
  if (window && (needsLayout_ || needsUpdateConstraints_))
    window->scheduleLayoutPass();
  didMoveToWindow();
  // A copy is iterated because didMoveToWindow callbacks may change the subview list.
  for (auto& sub : std::vector(subviews_))
    sub->moveToWindow(window);
}

void View::markAppearanceCustomized(const std::string& key) {
  appearanceCustomized_.insert(key);
}

namespace {
// From a view's own coordinates to its superview's.
gfx::AffineTransform toSuperview(const Layer& layer) {
  const gfx::Rect b = layer.bounds();
  const gfx::Point anchor = layer.anchorPoint();
  // The anchor point moves to the origin, then the layer transform applies, then the result moves
  // to position. For example, bounds 100 by 50 at the origin, anchor (0.5, 0.5), position (60, 40)
  // and no transform take (0, 0) to (10, 15).
  return gfx::AffineTransform::translation(-(b.origin.x + anchor.x * b.size.width),
                                           -(b.origin.y + anchor.y * b.size.height))
      .concatenating(layer.affineTransform())
      .concatenating(gfx::AffineTransform::translation(layer.position().x, layer.position().y));
}
}  // namespace

gfx::AffineTransform View::toWindow() const {
  gfx::AffineTransform total;
  for (const View* view = this; view;) {
    auto parent = view->superview_.lock();
    // The top view's own placement is not applied, so a view without a superview treats its
    // coordinates as window coordinates.
    if (!parent)
      break;
    total = total.concatenating(toSuperview(*view->layer_));
    view = parent.get();
  }
  return total;
}

gfx::Point View::convert(gfx::Point point, const View* to) const {
  const gfx::Point inWindow = toWindow().apply(point);
  // A null target means window coordinates.
  return to ? to->toWindow().inverted().apply(inWindow) : inWindow;
}

gfx::Point View::convertFrom(gfx::Point point, const View* from) const {
  const gfx::Point inWindow = from ? from->toWindow().apply(point) : point;
  return toWindow().inverted().apply(inWindow);
}

gfx::Rect View::convert(const gfx::Rect& rect, const View* to) const {
  const gfx::AffineTransform t =
      to ? toWindow().concatenating(to->toWindow().inverted()) : toWindow();
  return rect.applying(t);
}

gfx::Rect View::convertFrom(const gfx::Rect& rect, const View* from) const {
  const gfx::AffineTransform fromWindow = toWindow().inverted();
  return rect.applying(from ? from->toWindow().concatenating(fromWindow) : fromWindow);
}

bool View::takesTouches() const {
  // Views that are hidden, nearly transparent, not interactive, or animating without interaction
  // never take touches, and neither do their subviews.
  return !isHidden() && alpha() >= 0.01 && userInteractionEnabled_ &&
         !layer_->isAnimatingWithoutInteraction();
}

bool View::pointInside(gfx::Point point, const Event*) const {
  return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(gfx::Point point, const Event* event) {
  if (!takesTouches() || !pointInside(point, event))
    return nullptr;
  // Subviews are tried from the last one, which is drawn on top, so the front-most hit wins.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    auto sub = *it;
    const gfx::Point local = toSuperview(*sub->layer_).inverted().apply(point);
    if (auto hit = sub->hitTest(local, event))
      return hit;
  }
  // A point inside this view that no subview takes lands on this view itself.
  return sharedView();
}

void View::setNeedsLayout() {
  needsLayout_ = true;
  if (auto w = window())
    w->scheduleLayoutPass();
}

void View::setNeedsUpdateConstraints() {
  needsUpdateConstraints_ = true;
  if (auto w = window())
    w->scheduleLayoutPass();
}

void View::layoutIfNeeded() {
  std::shared_ptr<View> root = sharedView();
  // A pass always runs from the top of the tree, wherever it was asked for.
  while (auto parent = root->superview())
    root = parent;
  root->runLayoutPass();
}

void View::runLayoutPass() {
  // Frames that change size can change intrinsic sizes (wrapped text) and manual layout can move
  // views that constraints hang on, so the solve repeats until nothing moves, a few times at most.
  constexpr int kMaxRounds = 4;
  if (!layoutEngine_)
    layoutEngine_ = std::make_unique<layout::LayoutEngine>();
  updateConstraintsIfNeeded();
  for (int round = 0; round < kMaxRounds; ++round) {
    const layout::LayoutEngine::Pass pass = layoutEngine_->update(*this);
    for (const auto& error : pass.errors)
      foundation::print(error.localizedDescription);
    // Because the root is passed as root, its centre is never moved by constraints.
    const bool moved = applyConstraintFrames(*layoutEngine_, true);
    const bool laidOut = layoutMarkedViews();
    if (!moved && !laidOut)
      break;
  }
}

bool View::applyConstraintFrames(const layout::LayoutEngine& engine, bool isRoot) {
  bool moved = false;
  const gfx::Rect before = frame();
  if (!translatesAutoresizingMaskIntoConstraints()) {
    // Bounds and centre, so that a transform stays as it is.
    const gfx::Rect placed = engine.frame(*this);
    const gfx::Point middle{placed.midX(), placed.midY()};
    // Constraints that ask too much can solve to a negative length; a view shows none.
    const gfx::Size size{std::max(0.0, placed.size.width), std::max(0.0, placed.size.height)};
    if (size != bounds().size) {
      setBounds(gfx::Rect(bounds().origin, size));
      moved = true;
    }
    // The root's position comes from its own superview or window, not from the solve.
    if (!isRoot && middle != center()) {
      setCenter(middle);
      moved = true;
    }
  }
  // A view lays out its subviews, so one whose subview the solve moved lays out again.
  if (frame() != before) {
    if (const auto parent = superview())
      parent->needsLayout_ = true;
  }
  for (auto& sub : std::vector(subviews_))
    moved = sub->applyConstraintFrames(engine, false) || moved;
  return moved;
}

bool View::layoutMarkedViews() {
  bool ran = false;
  if (needsLayout_) {
    // The flag clears before layoutSubviews, so a setNeedsLayout inside it marks the view for the
    // next round.
    needsLayout_ = false;
    layoutSubviews();
    ran = true;
  }
  for (auto& sub : std::vector(subviews_))
    ran = sub->layoutMarkedViews() || ran;
  return ran;
}

gfx::Size View::systemLayoutSizeFitting(gfx::Size target) {
  updateConstraintsIfNeeded();
  return layout::LayoutEngine::fittingSize(*this, target);
}

std::vector<layout::LayoutItem*> View::layoutSubitems() const {
  std::vector<layout::LayoutItem*> items;
  items.reserve(subviews_.size());
  for (const auto& sub : subviews_)
    items.push_back(sub.get());
  return items;
}

std::string View::layoutDescription() const {
  const std::string& name = objectClass().name();
  // The accessibility identifier is appended only when one is set.
  return accessibilityIdentifier_.empty() ? name : name + " " + accessibilityIdentifier_;
}

namespace {

void collectSubtree(const View& view, std::unordered_set<const layout::LayoutItem*>& into) {
  into.insert(&view);
  for (const auto& sub : view.subviews())
    collectSubtree(*sub, into);
}

void removeConstraintsWhere(View& view,
                            const std::function<bool(const layout::LayoutConstraint&)>& test) {
  for (const auto& constraint : std::vector(view.constraints())) {
    if (test(*constraint))
      view.removeConstraint(constraint);
  }
}

}  // namespace

void View::removeConstraintsToOutside(View& formerSuperview) {
  std::unordered_set<const layout::LayoutItem*> inside;
  collectSubtree(*this, inside);
  auto isInside = [&inside](const std::shared_ptr<layout::LayoutItem>& item) {
    // A missing item, such as the absent second item of a size constraint, counts as outside.
    return item && inside.count(item.get()) > 0;
  };
  auto touchesInside = [&](const layout::LayoutConstraint& c) {
    return isInside(c.firstItem()) || isInside(c.secondItem());
  };
  auto touchesOutside = [&](const layout::LayoutConstraint& c) {
    const auto first = c.firstItem();
    const auto second = c.secondItem();
    return (first && !isInside(first)) || (second && !isInside(second));
  };
  std::shared_ptr<View> hold;
  // The former superview and every ancestor above it lose constraints that name any view of the
  // moved subtree.
  for (View* ancestor = &formerSuperview; ancestor; ancestor = hold.get()) {
    removeConstraintsWhere(*ancestor, touchesInside);
    hold = ancestor->superview();
  }
  // Every view in the subtree loses constraints that name a view outside it, such as a subview
  // pinned to the old parent.
  std::vector<View*> pending{this};
  while (!pending.empty()) {
    View* view = pending.back();
    pending.pop_back();
    removeConstraintsWhere(*view, touchesOutside);
    for (const auto& sub : view->subviews_)
      pending.push_back(sub.get());
  }
}

void View::updateConstraintsIfNeeded() {
  // Subviews update before their parent, so a parent's updateConstraints sees its subviews'
  // constraints already current.
  for (auto& sub : std::vector(subviews_))
    sub->updateConstraintsIfNeeded();
  if (!needsUpdateConstraints_)
    return;
  // Cleared first: an update that lays its tree out again must not run itself once more.
  needsUpdateConstraints_ = false;
  updateConstraints();
}

gfx::Size View::sizeThatFits(gfx::Size) const {
  // By default a view fits its current size whatever is offered.
  return bounds().size;
}

void View::sizeToFit() {
  const gfx::Rect b = bounds();
  const gfx::Size fitted = sizeThatFits(b.size);
  const gfx::Point c = center();
  // The bounds resize around the centre, and then the frame is set to its resulting origin with
  // the fitted size.
  setBounds(gfx::Rect(b.origin, fitted));
  setCenter(c);
  const gfx::Rect f = frame();
  setFrame(gfx::Rect(f.origin.x, f.origin.y, fitted.width, fitted.height));
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer)
    return;
  // A recognizer belongs to one view, so it is first taken from any earlier one.
  if (auto earlier = recognizer->view())
    earlier->removeGestureRecognizer(*recognizer);
  recognizers_.push_back(recognizer);
  recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
  auto found = std::find_if(recognizers_.begin(), recognizers_.end(),
                            [&](const auto& r) { return r.get() == &recognizer; });
  if (found == recognizers_.end())
    return;
  (*found)->setView(nullptr);
  recognizers_.erase(found);
}

bool View::isFirstResponder() const {
  auto w = window();
  return w && w->firstResponder().get() == this;
}

bool View::becomeFirstResponder() {
  auto w = window();
  if (!canBecomeFirstResponder() || !w)
    return false;
  auto current = w->firstResponder();
  if (current.get() == this)
    return true;
  // The current responder may refuse to resign, in which case this view does not take over.
  if (current && !current->resignFirstResponder())
    return false;
  w->setFirstResponder(sharedView());
  return true;
}

bool View::resignFirstResponder() {
  auto w = window();
  if (w && w->firstResponder().get() == this)
    w->setFirstResponder(nullptr);
  return true;
}

bool View::endEditing(bool) {
  auto w = window();
  if (!w)
    return false;
  auto responder = w->firstResponder();
  // Only a responder within this view's subtree, or this view itself, is asked to resign; the
  // force flag is ignored.
  if (!responder || !responder->isDescendant(*this))
    return false;
  return responder->resignFirstResponder();
}

void View::animate(dispatch::Duration duration, dispatch::Duration delay, AnimationOptions options,
                   const std::function<void()>& animations,
                   std::function<void(bool finished)> completion) {
  dispatch::assertMainThread("View::animate");
  // The group takes the completion and collects whatever changes the animations block makes.
  auto group = std::make_shared<AnimationGroup>(duration, delay, options, std::move(completion));
  group->run(animations);
}

void View::animate(dispatch::Duration duration, const std::function<void()>& animations,
                   std::function<void(bool finished)> completion) {
  // The short form uses no delay and default options.
  animate(duration, dispatch::Duration(0), AnimationOptions(), animations, std::move(completion));
}

}  // namespace platform::ui
