#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class TapGestureRecognizer;

// A stack of controllers, bottom to top, showing the top one's view. The bars are plain
// 44-point strips; hidesBarsOnTap toggles the navigation bar on a tap.
class NavigationController : public ViewController {
 public:
  static constexpr double kBarHeight = 44;

  static std::shared_ptr<NavigationController> make(std::shared_ptr<ViewController> root);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  // Puts the root controller on the stack; subclasses made by hand call it once.
  void setRootViewController(std::shared_ptr<ViewController> root);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const;

  void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // The popped controller; none when only the root is left.
  std::shared_ptr<ViewController> popViewController(bool animated);
  // The popped controllers, bottom to top; none when the controller is not on the stack.
  std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated);

  bool isNavigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  bool isToolbarHidden() const { return toolbarHidden_; }
  void setToolbarHidden(bool hidden, bool animated);
  bool hidesBarsOnTap() const { return hidesBarsOnTap_; }
  void setHidesBarsOnTap(bool hides);

  const std::shared_ptr<View>& navigationBar() const { return navigationBar_; }
  const std::shared_ptr<View>& toolbar() const { return toolbar_; }

  void loadView() override;

 protected:
  std::vector<std::shared_ptr<ViewController>> visibleChildren() const override;

 private:
  void install(const std::shared_ptr<ViewController>& controller, gfx::Rect frame);
  void replaceTop(std::vector<std::shared_ptr<ViewController>> popped, bool animated);
  void layoutBars();
  void toggleBarsOnTap();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<View> navigationBar_ = View::make();
  std::shared_ptr<View> toolbar_ = View::make();
  std::shared_ptr<TapGestureRecognizer> barsTap_;
  bool navigationBarHidden_ = false;
  bool toolbarHidden_ = true;
  bool hidesBarsOnTap_ = false;
};

}  // namespace platform::ui
