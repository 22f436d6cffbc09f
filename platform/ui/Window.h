#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {

class Control;
class GestureRecognizer;
class ViewController;

// A view at the root of a tree on screen, made hidden; the shells make one the size of the
// screen. It keeps its first responder and routes touches to the view that hit testing finds.
class Window : public View {
 public:
  static constexpr double kLevelNormal = 0;

  static std::shared_ptr<Window> make(const gfx::Rect& frame);
  static std::shared_ptr<Window> make();  // the screen's bounds
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  double windowLevel() const { return windowLevel_; }
  void setWindowLevel(double level) { windowLevel_ = level; }
  bool isKeyWindow() const;
  void makeKey();
  void makeKeyAndVisible();

  // The root controller's view fills the window.
  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);

  std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }

  // Touches in window coordinates. The touch goes to the first view, from the hit view up to
  // the window, that has an enabled gesture recognizer (its first one), is an enabled control or
  // tracks touches itself.
  void touchBegan(gfx::Point point);
  void touchMoved(gfx::Point point);
  void touchEnded(gfx::Point point);

 private:
  friend class View;
  void setFirstResponder(const std::shared_ptr<View>& responder) { firstResponder_ = responder; }
  // One layout pass of the whole window on the main queue, however many views ask.
  void scheduleLayoutPass();

  double windowLevel_ = kLevelNormal;
  std::shared_ptr<ViewController> rootViewController_;
  std::weak_ptr<View> firstResponder_;
  std::weak_ptr<GestureRecognizer> touchRecognizer_;
  std::weak_ptr<Control> touchControl_;
  std::weak_ptr<View> touchTracker_;
  bool layoutPassPending_ = false;
};

}  // namespace platform::ui
