#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Object.h"
#include "platform/ui/InterfaceOrientationMask.h"
#include "platform/ui/View.h"

namespace platform::ui {

class NavigationController;

enum class ModalPresentationStyle {
  fullScreen,      // covers the presenter, whose view leaves the window meanwhile
  overFullScreen,  // shown over the presenter, which stays as it is (alerts)
};

// Manages a view: loads it at first access, reports its appearances, and presents other
// controllers modally in its window.
class ViewController : public foundation::Object {
 public:
  // How long an animated transition (present, dismiss, push, pop) takes.
  static constexpr dispatch::Duration kTransitionDuration{0.35};

  static std::shared_ptr<ViewController> make();
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  ~ViewController() override;

  // Loads the view at the first call (loadView, then viewDidLoad once).
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
  // Sets the view from outside (storyboards); viewDidLoad then runs at the next access.
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

  // Life cycle hooks.
  virtual void loadView();
  virtual void viewDidLoad() {}
  // Runs once a storyboard has made the controller and connected its outlets.
  virtual void awakeFromNib() {}
  virtual void viewWillAppear(bool) {}
  virtual void viewDidAppear(bool) {}
  virtual void viewWillDisappear(bool) {}
  virtual void viewDidDisappear(bool) {}
  virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
    return InterfaceOrientationMask::allButUpsideDown;
  }
  virtual bool shouldAutorotate() const { return true; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // Containment.
  std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
  // The nearest enclosing navigation controller, if any.
  std::shared_ptr<NavigationController> navigationController() const;

  // Modal presentation. Presenting goes through the outermost container; it is refused with
  // one diagnostic line when that already presents or is not in a window. The completion runs
  // on the main queue once the transition has ended.
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  void present(const std::shared_ptr<ViewController>& controller, bool animated,
               std::function<void()> completion = nullptr);
  // Dismisses what this controller's container presents, else the container itself when it is
  // presented; does nothing otherwise.
  void dismiss(bool animated, std::function<void()> completion = nullptr);

  // Appearance transitions, driven by windows, containers and presentations: the will-hook at
  // the start, the did-hook at the end, passed on to the visible children.
  void beginAppearance(bool appearing, bool animated);
  void endAppearance();
  void appear(bool animated);
  void disappear(bool animated);
  bool isAppeared() const { return appearance_ == Appearance::appeared; }

 protected:
  virtual std::vector<std::shared_ptr<ViewController>> visibleChildren() const { return {}; }
  static void setParentOf(ViewController& child, const std::shared_ptr<ViewController>& parent) {
    child.parent_ = parent;
  }
  // Runs the view changes of a transition, animated or at once, then `done` on the main queue.
  static void transition(bool animated, const std::function<void()>& changes,
                         std::function<void()> done);
  std::shared_ptr<ViewController> sharedController() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }

 private:
  enum class Appearance { disappeared, appearing, appeared, disappearing };

  ViewController* outermost();
  void dismissPresented(bool animated, std::function<void()> completion);

  std::shared_ptr<View> view_;
  bool viewDidLoadRan_ = false;
  std::string title_;
  std::weak_ptr<ViewController> parent_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  bool dismissing_ = false;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::fullScreen;
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
};

}  // namespace platform::ui
