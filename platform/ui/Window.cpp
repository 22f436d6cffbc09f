/*
 * Creates windows and makes one the key window, hosts a root view controller's view, folds layout
 * requests into one deferred pass, and routes a single touch. touchBegan picks one target and
 * stores it weakly, touchMoved and touchEnded deliver to that target, and touchEnded clears it.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<Window> Window::make(const gfx::Rect& frame) {
  auto window = std::make_shared<Window>();
  window->setFrame(frame);
  window->setHidden(true);
  window->window_ = window;
  Application::shared().addWindow(window);
  return window;
}

std::shared_ptr<Window> Window::make() {
  return make(Screen::main().bounds());
}

const Class& Window::staticClass() {
  static const Class cls("UIWindow", &View::staticClass(),
                         [] { return std::static_pointer_cast<Object>(make()); });
  return cls;
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

void Window::makeKey() {
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(sharedView()));
}

void Window::makeKeyAndVisible() {
  makeKey();
  // Showing an already visible window does not call appear again, so repeated calls make it key
  // without repeating the appearance.
  if (!isHidden())
    return;
  setHidden(false);
  if (rootViewController_)
    rootViewController_->appear(false);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (rootViewController_ == controller)
    return;
  if (rootViewController_) {
    // disappear is sent only while the window is visible, matching appear below, which is also
    // sent only then.
    if (!isHidden())
      rootViewController_->disappear(false);
    rootViewController_->view()->removeFromSuperview();
  }
  rootViewController_ = std::move(controller);
  if (!rootViewController_)
    return;
  auto root = rootViewController_->view();
  root->setFrame(bounds());
  addSubview(root);
  if (!isHidden())
    rootViewController_->appear(false);
}

void Window::scheduleLayoutPass() {
  if (layoutPassPending_)
    return;
  // Every call after this one returns at the check above until the queued block runs.
  layoutPassPending_ = true;
  dispatch::DispatchQueue::main().async(
      [weak = std::weak_ptr<Window>(std::static_pointer_cast<Window>(sharedView()))] {
        auto window = weak.lock();
        if (!window)
          return;
        // Cleared before layoutIfNeeded so that a request made during the layout queues a fresh
        // pass instead of being dropped.
        window->layoutPassPending_ = false;
        window->layoutIfNeeded();
      });
}

void Window::touchBegan(gfx::Point point) {
  // Targets from an earlier touch are dropped. A touch that finds no target leaves all three
  // empty, and its moves and end go nowhere.
  touchRecognizer_.reset();
  touchControl_.reset();
  touchTracker_.reset();
  const Event event{Event::Phase::began, point};
  for (auto view = hitTest(point, &event); view; view = view->superview()) {
    const auto& recognizers = view->gestureRecognizers();
    auto first = std::find_if(recognizers.begin(), recognizers.end(),
                              [](const auto& r) { return r->isEnabled(); });
    if (first != recognizers.end()) {
      touchRecognizer_ = *first;
      return;
    }
    if (auto control = std::dynamic_pointer_cast<Control>(view); control && control->isEnabled()) {
      touchControl_ = control;
      control->touchBegan();
      return;
    }
    if (view->tracksTouches()) {
      touchTracker_ = view;
      view->touchesBegan(point);
      return;
    }
  }
}

void Window::touchMoved(gfx::Point point) {
  // Only a tracking view hears moves; a recognizer or control picked at touchBegan hears only the
  // end.
  if (auto tracker = touchTracker_.lock())
    tracker->touchesMoved(point);
}

void Window::touchEnded(gfx::Point point) {
  // Each target is cleared before any callback runs, so a callback that starts a new touch finds
  // them empty.
  auto recognizer = std::exchange(touchRecognizer_, {}).lock();
  auto control = std::exchange(touchControl_, {}).lock();
  auto tracker = std::exchange(touchTracker_, {}).lock();
  if (tracker)
    tracker->touchesEnded(point);
  if (recognizer)
    recognizer->touchEnded(point);
  if (control)
    control->touchEnded(control->bounds().contains(control->convertFrom(point, nullptr)));
}

}  // namespace platform::ui
