/*
 * Keeps a stack of child controllers whose top view fills the container, placed below the
 * navigation bar and toolbar at the container's edges. Push and pop change the stack at once, then
 * slide the top view in from or out to the right through transition. Only in its completion are
 * uncovered views removed and popped controllers detached. Both completions recheck the stack,
 * since another push or pop may have run meanwhile. Appearance begin/end pairs are sent only while
 * this controller is itself appeared. Before loading, stack changes only set parents; loadView
 * installs the top.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/dispatch/MainThread.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<NavigationController> NavigationController::make(
    std::shared_ptr<ViewController> root) {
  auto navigation = std::make_shared<NavigationController>();
  navigation->setRootViewController(std::move(root));
  return navigation;
}

const Class& NavigationController::staticClass() {
  static const Class cls("UINavigationController", &ViewController::staticClass(),
                         [] { return make(nullptr); });
  // Registers the method once, on the first class lookup, so the tap recognizer's action name
  // resolves through perform.
  static const bool methods = [] {
    cls.addMethod("toggleBarsOnTap", foundation::method(&NavigationController::toggleBarsOnTap));
    return true;
  }();
  (void)methods;
  return cls;
}

void NavigationController::setRootViewController(std::shared_ptr<ViewController> root) {
  // Sets a root only on an empty stack; later calls are ignored.
  if (!root || !stack_.empty())
    return;
  stack_.push_back(root);
  setParentOf(*root, sharedController());
  // Unloaded, the root is installed by loadView instead.
  if (isViewLoaded())
    install(root, viewIfLoaded()->bounds());
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::visibleChildren() const {
  // Only the top child counts as visible.
  if (stack_.empty())
    return {};
  return {stack_.back()};
}

void NavigationController::loadView() {
  auto container = View::make(Screen::main().bounds());
  setView(container);
  navigationBar_->setBackgroundColor(gfx::Color::rgb8(248, 248, 248));
  toolbar_->setBackgroundColor(gfx::Color::rgb8(248, 248, 248));
  // The bars are added before any child view; install then inserts children beneath the navigation
  // bar.
  container->addSubview(navigationBar_);
  container->addSubview(toolbar_);
  layoutBars();
  if (barsTap_)
    container->addGestureRecognizer(barsTap_);
  if (auto top = topViewController())
    install(top, container->bounds());
}

void NavigationController::install(const std::shared_ptr<ViewController>& controller,
                                   gfx::Rect frame) {
  const auto& container = viewIfLoaded();
  auto shown = controller->view();
  shown->setFrame(frame);
  const auto& subviews = container->subviews();
  auto bar = std::find(subviews.begin(), subviews.end(), navigationBar_);
  // Inserted at the navigation bar's index, so the child sits below both bars.
  container->insertSubview(shown, static_cast<std::size_t>(bar - subviews.begin()));
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  dispatch::assertMainThread("NavigationController::pushViewController");
  // Rejects null, a controller already on the stack, or one owned by another parent.
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end() ||
      (controller->parent() && controller->parent().get() != this)) {
    return;
  }
  // The first push becomes the root, with no slide and no appearance calls.
  if (stack_.empty()) {
    setRootViewController(controller);
    return;
  }
  auto previous = stack_.back();
  stack_.push_back(controller);
  setParentOf(*controller, sharedController());
  // Without a view only the stack and parent change; loadView installs the top later.
  if (!isViewLoaded())
    return;
  const bool visible = isAppeared();
  const gfx::Rect full = view()->bounds();
  // An animated push starts one width to the right, e.g. x 390 for a width of 390, and slides to x
  // 0.
  install(controller, animated ? full.offsetBy(full.width(), 0) : full);
  if (visible) {
    previous->beginAppearance(false, animated);
    controller->beginAppearance(true, animated);
  }
  auto shown = controller->view();
  transition(
      animated, [shown, full] { shown->setFrame(full); },
      [self = std::static_pointer_cast<NavigationController>(sharedController()), previous,
       controller, visible] {
        // Unless a pop in the meantime made it the top again.
        if (self->topViewController() != previous)
          previous->view()->removeFromSuperview();
        if (!visible)
          return;
        previous->endAppearance();
        controller->endAppearance();
      });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  // The root is never popped: with fewer than two controllers nothing happens and null is
  // returned.
  if (stack_.size() < 2)
    return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  replaceTop({popped}, animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  auto at = std::find(stack_.begin(), stack_.end(), controller);
  // An unknown controller, or one already on top, pops nothing.
  if (at == stack_.end() || at + 1 == stack_.end())
    return {};
  // Popped in stack order, so back() is the former top, which replaceTop slides out.
  std::vector<std::shared_ptr<ViewController>> popped(at + 1, stack_.end());
  stack_.erase(at + 1, stack_.end());
  replaceTop(popped, animated);
  return popped;
}

void NavigationController::replaceTop(std::vector<std::shared_ptr<ViewController>> popped,
                                      bool animated) {
  dispatch::assertMainThread("NavigationController::popViewController");
  auto leaving = popped.back();
  auto revealed = stack_.back();
  // Without a view the popped controllers are detached at once, with no slide.
  if (!isViewLoaded()) {
    for (auto& c : popped)
      setParentOf(*c, nullptr);
    return;
  }
  const bool visible = isAppeared();
  const gfx::Rect full = view()->bounds();
  // The revealed view is reinstalled at full size if a push completion removed it.
  if (!revealed->view()->superview())
    install(revealed, full);
  // Leaving view above the revealed one and the bars above both, so the slide-out passes beneath
  // the bars.
  if (auto shown = leaving->view())
    view()->bringSubviewToFront(shown);
  view()->bringSubviewToFront(navigationBar_);
  view()->bringSubviewToFront(toolbar_);
  if (visible) {
    leaving->beginAppearance(false, animated);
    revealed->beginAppearance(true, animated);
  }
  auto self = std::static_pointer_cast<NavigationController>(sharedController());
  auto shown = leaving->view();
  transition(
      animated, [shown, full] { shown->setFrame(full.offsetBy(full.width(), 0)); },
      [self, popped = std::move(popped), revealed, visible] {
        const auto& stack = self->viewControllers();
        for (auto& c : popped) {
          // Unless it was pushed again in the meantime.
          if (std::find(stack.begin(), stack.end(), c) != stack.end())
            continue;
          if (c->isViewLoaded())
            c->view()->removeFromSuperview();
          setParentOf(*c, nullptr);
        }
        if (!visible)
          return;
        popped.back()->endAppearance();
        revealed->endAppearance();
      });
}

// The animated flag is ignored; the bar changes at once.
void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  navigationBarHidden_ = hidden;
  layoutBars();
}

void NavigationController::setToolbarHidden(bool hidden, bool) {
  toolbarHidden_ = hidden;
  layoutBars();
}

void NavigationController::setHidesBarsOnTap(bool hides) {
  hidesBarsOnTap_ = hides;
  if (hides && !barsTap_) {
    // Made lazily, with this controller as a weakly held target.
    barsTap_ = TapGestureRecognizer::make(shared_from_this(), "toggleBarsOnTap");
    if (isViewLoaded())
      viewIfLoaded()->addGestureRecognizer(barsTap_);
  }
  // Turning the option off disables the recognizer but keeps it attached.
  if (barsTap_)
    barsTap_->setEnabled(hides);
}

void NavigationController::toggleBarsOnTap() {
  setNavigationBarHidden(!navigationBarHidden_, true);
}

void NavigationController::layoutBars() {
  // Before loading, the screen bounds are used, matching the container's frame in loadView.
  const gfx::Rect bounds = isViewLoaded() ? viewIfLoaded()->bounds() : Screen::main().bounds();
  navigationBar_->setFrame(gfx::Rect(0, 0, bounds.width(), kBarHeight));
  navigationBar_->setHidden(navigationBarHidden_);
  // The toolbar's top is the bounds height minus kBarHeight, at the bottom edge.
  toolbar_->setFrame(gfx::Rect(0, bounds.height() - kBarHeight, bounds.width(), kBarHeight));
  toolbar_->setHidden(toolbarHidden_);
}

}  // namespace platform::ui
