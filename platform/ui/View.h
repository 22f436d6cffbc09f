#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Object.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/AccessibilityTraits.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Event.h"
#include "platform/ui/Layer.h"
#include "platform/ui/layout/LayoutAnchor.h"
#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/layout/LayoutItem.h"

namespace platform::gfx {
class Canvas;
}

namespace platform::ui {

class GestureRecognizer;
class Window;

// A rectangle on screen with a layer, subviews (back to front) and touch handling. Views live in
// shared_ptr (make them with make()); the superview holds its subviews, a subview its superview
// weakly. A view is a layout item: constraints installed on the views of a tree place the views
// that do not translate their autoresizing masks.
class View : public foundation::Object, public layout::LayoutItem {
 public:
  static std::shared_ptr<View> make(const gfx::Rect& frame = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  View();
  ~View() override;

  // Geometry. The frame is in the superview's coordinates; the bounds are the view's own.
  gfx::Rect frame() const { return layer_->frame(); }
  void setFrame(const gfx::Rect& frame);
  gfx::Rect bounds() const { return layer_->bounds(); }
  void setBounds(const gfx::Rect& bounds);
  gfx::Point center() const { return layer_->position(); }
  void setCenter(gfx::Point center) { layer_->setPosition(center); }
  gfx::AffineTransform transform() const { return layer_->affineTransform(); }
  void setTransform(const gfx::AffineTransform& transform) {
    layer_->setAffineTransform(transform);
  }

  // Appearance. The alpha is kept exactly as set.
  double alpha() const { return layer_->opacity(); }
  void setAlpha(double alpha) { layer_->setOpacity(alpha); }
  bool isHidden() const override { return layer_->isHidden(); }
  // The superview updates its constraints: stacks give hidden views no space.
  void setHidden(bool hidden);
  // Subclasses may override the pair; the base storage is what is drawn.
  virtual std::optional<gfx::Color> backgroundColor() const { return layer_->backgroundColor(); }
  virtual void setBackgroundColor(std::optional<gfx::Color> color);
  // The own tint colour, else the superview's, else the system blue.
  gfx::Color tintColor() const;
  void setTintColor(std::optional<gfx::Color> color);
  bool clipsToBounds() const { return layer_->masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

  Layer& layer() const { return *layer_; }
  const std::shared_ptr<Layer>& sharedLayer() const { return layer_; }

  // The tree.
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<Window> window() const { return window_.lock(); }
  // Appends at the front, moving the view out of an earlier superview.
  void addSubview(const std::shared_ptr<View>& view);
  // An index beyond the count appends.
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void removeFromSuperview();
  bool isDescendant(const View& of) const;
  // The first view of the subtree (this view included) with that tag.
  std::shared_ptr<View> viewWithTag(int tag);

  // Coordinate conversion; a null view means the window.
  gfx::Point convert(gfx::Point point, const View* to) const;
  gfx::Point convertFrom(gfx::Point point, const View* from) const;
  gfx::Rect convert(const gfx::Rect& rect, const View* to) const;
  gfx::Rect convertFrom(const gfx::Rect& rect, const View* from) const;

  // Touches: the deepest view, front to back, that takes a touch at a point (in this view's
  // coordinates). Hidden views, views below alpha 0.01, views without user interaction and
  // views in an animation that does not allow it take none, nor do their subviews.
  virtual std::shared_ptr<View> hitTest(gfx::Point point, const Event* event);
  virtual bool pointInside(gfx::Point point, const Event* event) const;
  // A view that follows a touch itself (a scroll view) gets it from the window when nothing in
  // front of it takes it; the points are in window coordinates.
  virtual bool tracksTouches() const { return false; }
  virtual void touchesBegan(gfx::Point) {}
  virtual void touchesMoved(gfx::Point) {}
  virtual void touchesEnded(gfx::Point) {}

  // Layout. Runs after the constraints have placed the subviews; overrides call the base.
  virtual void layoutSubviews() {}
  // Marks the view; a window lays out its marked views on a later turn of the main loop, before
  // anything is drawn.
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Runs the pending passes of the view's whole tree now, in a window or not: constraint
  // updates, the constraints' frames, then layoutSubviews top down where marked.
  void layoutIfNeeded();
  // The natural size of the content; kNoIntrinsicMetric where there is none.
  static constexpr double kNoIntrinsicMetric = layout::noIntrinsicMetric;
  gfx::Size intrinsicContentSize() const override {
    return {kNoIntrinsicMetric, kNoIntrinsicMetric};
  }
  // Asks for a layout pass that reads the intrinsic size again.
  void invalidateIntrinsicContentSize() { setNeedsLayout(); }
  virtual gfx::Size sizeThatFits(gfx::Size size) const;
  void sizeToFit();
  // Overrides install or change constraints, then call the base.
  virtual void updateConstraints() { needsUpdateConstraints_ = false; }
  void setNeedsUpdateConstraints();
  bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
  // Runs pending constraint updates in this view's subtree, subviews first.
  void updateConstraintsIfNeeded();
  // The smallest size ({0, 0}) or the one closest to a target that the view's constraints
  // allow, laid out on its own.
  static constexpr gfx::Size layoutFittingCompressedSize{0, 0};
  gfx::Size systemLayoutSizeFitting(gfx::Size target);

  // Anchors to make constraints from.
  layout::LayoutAnchor topAnchor() { return anchor(layout::LayoutAttribute::top); }
  layout::LayoutAnchor bottomAnchor() { return anchor(layout::LayoutAttribute::bottom); }
  layout::LayoutAnchor leadingAnchor() { return anchor(layout::LayoutAttribute::leading); }
  layout::LayoutAnchor trailingAnchor() { return anchor(layout::LayoutAttribute::trailing); }
  layout::LayoutAnchor leftAnchor() { return anchor(layout::LayoutAttribute::left); }
  layout::LayoutAnchor rightAnchor() { return anchor(layout::LayoutAttribute::right); }
  layout::LayoutAnchor centerXAnchor() { return anchor(layout::LayoutAttribute::centerX); }
  layout::LayoutAnchor centerYAnchor() { return anchor(layout::LayoutAttribute::centerY); }
  layout::LayoutAnchor widthAnchor() { return anchor(layout::LayoutAttribute::width); }
  layout::LayoutAnchor heightAnchor() { return anchor(layout::LayoutAttribute::height); }

  // Layout item.
  std::shared_ptr<layout::LayoutItem> layoutSuperitem() const override { return superview(); }
  std::vector<layout::LayoutItem*> layoutSubitems() const override;
  gfx::Rect layoutFrame() const override { return frame(); }
  std::string layoutDescription() const override;
  void constraintsDidChange() override { setNeedsLayout(); }

  // Draws the view's own content over its background, in its bounds' coordinates (points).
  virtual void draw(gfx::Canvas&) const {}

  // Hooks for subclasses.
  virtual void didMoveToWindow() {}
  // Runs once a storyboard or nib has made the view and connected its outlets.
  virtual void awakeFromNib() {}
  virtual void didMoveToSuperview() {}
  // Called on the superview just before a subview leaves it.
  virtual void willRemoveSubview(const std::shared_ptr<View>&) {}
  virtual void tintColorDidChange() {}

  // Gesture recognizers, in the order added.
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return recognizers_;
  }
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer& recognizer);

  // First responder (within this view's window).
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder when it is this view or inside it.
  bool endEditing(bool force);
  // Keys typed while this view is the first responder.
  virtual void insertText(std::string_view) {}
  virtual void deleteBackward() {}

  // Accessibility.
  const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
  void setAccessibilityIdentifier(std::string identifier) {
    accessibilityIdentifier_ = std::move(identifier);
  }
  virtual std::string accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
  AccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
  void setAccessibilityTraits(AccessibilityTraits traits) { accessibilityTraits_ = traits; }
  bool accessibilityViewIsModal() const { return accessibilityViewIsModal_; }
  void setAccessibilityViewIsModal(bool modal) { accessibilityViewIsModal_ = modal; }
  // The escape gesture; true when the view handled it.
  virtual bool accessibilityPerformEscape() { return false; }

  // Appearance proxy: a subclass's setter for a property that the proxy may set calls this when
  // the value is set on the instance from outside (not by its initializer's defaults), so that
  // it wins over the proxy's value.
  void markAppearanceCustomized(const std::string& key);

  // View animations: the block runs at once and changes the model; the drawing interpolates.
  // The completion runs on the main queue after delay + duration, never inside the call.
  static void animate(dispatch::Duration duration, dispatch::Duration delay,
                      AnimationOptions options, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = nullptr);
  static void animate(dispatch::Duration duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = nullptr);

 protected:
  std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }

 private:
  friend class Window;
  void attach(const std::shared_ptr<View>& view, std::size_t index);
  void detachFromSuperview();
  void moveToWindow(const std::shared_ptr<Window>& window);
  void notifyTintChanged();
  bool takesTouches() const;
  layout::LayoutAnchor anchor(layout::LayoutAttribute attribute) {
    return {sharedView(), attribute};
  }
  // The constraints of the root's tree: solved, their frames written, marked views laid out.
  void runLayoutPass();
  bool applyConstraintFrames(const layout::LayoutEngine& engine, bool isRoot);
  bool layoutMarkedViews();
  // Drops the constraints that tie this subtree to views outside it, on both sides.
  void removeConstraintsToOutside(View& formerSuperview);
  // The transform from this view's coordinates to the window's.
  gfx::AffineTransform toWindow() const;

  std::shared_ptr<Layer> layer_;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<Window> window_;
  std::optional<gfx::Color> tintColor_;
  ContentMode contentMode_ = ContentMode::scaleToFill;
  int tag_ = 0;
  bool userInteractionEnabled_ = true;
  bool needsLayout_ = true;
  bool needsUpdateConstraints_ = false;
  bool appearanceApplied_ = false;
  std::set<std::string, std::less<>> appearanceCustomized_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  // Kept by the root of a tree while it is one.
  std::unique_ptr<layout::LayoutEngine> layoutEngine_;
  std::string accessibilityIdentifier_;
  std::string accessibilityLabel_;
  AccessibilityTraits accessibilityTraits_;
  bool accessibilityViewIsModal_ = false;
};

}  // namespace platform::ui
