/*
 * Implements view controllers: lazy view loading, a walk up the parents to find a navigation
 * container, and modal presentation with appearance hooks. Presenting and dismissing always act on
 * the outermost container (outermost()), which holds the presented controller strongly while that
 * controller points back weakly through presenting_. present and dismissPresented call the
 * will-hooks inside the call and the did-hooks in transition()'s done block, which always runs
 * later on the main queue. A full-screen presentation takes the covered presenter's view out of
 * the window, and dismissal puts it back behind the presented view.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<ViewController> ViewController::make() {
  return std::make_shared<ViewController>();
}

const Class& ViewController::staticClass() {
  static const Class cls("UIViewController", &Object::staticClass(), [] { return make(); });
  return cls;
}

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  dispatch::assertMainThread("ViewController::view");
  if (!view_)
    loadView();
  // A loadView override that leaves view_ null still yields a screen-sized view, so callers never
  // get null.
  if (!view_)
    view_ = View::make(Screen::main().bounds());
  // The flag, not view_, gates viewDidLoad, so a view given through setView still gets viewDidLoad
  // once, at the first access.
  if (!viewDidLoadRan_) {
    viewDidLoadRan_ = true;
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() {
  view_ = View::make(Screen::main().bounds());
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto controller = parent(); controller; controller = controller->parent()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) {
      return navigation;
    }
  }
  return nullptr;
}

// Returns this when there is no parent; presentation state lives only on the controller this
// returns.
ViewController* ViewController::outermost() {
  ViewController* top = this;
  while (auto up = top->parent())
    top = up.get();
  return top;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  // Any child answers with its root container's presented controller.
  return const_cast<ViewController*>(this)->outermost()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return const_cast<ViewController*>(this)->outermost()->presenting_.lock();
}

void ViewController::transition(bool animated, const std::function<void()>& changes,
                                std::function<void()> done) {
  if (animated) {
    View::animate(kTransitionDuration, dispatch::Duration(0), AnimationOptions::curveEaseInOut,
                  changes, [done = std::move(done)](bool) { done(); });
    return;
  }
  changes();
  // Even without animation, done is deferred to the main queue, so completions never run inside
  // present or dismiss.
  dispatch::DispatchQueue::main().async(std::move(done));
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
  dispatch::assertMainThread("ViewController::present");
  ViewController* presenter = outermost();
  if (!controller)
    return;
  const std::string attempt =
      "Attempt to present " + controller->description() + " on " + presenter->description();
  if (presenter->presented_) {
    foundation::print(attempt + " which is already presenting " +
                      presenter->presented_->description());
    return;
  }
  auto window = presenter->isViewLoaded() ? presenter->view_->window() : nullptr;
  if (!window) {
    foundation::print(attempt + " whose view is not in the window hierarchy!");
    return;
  }
  // Refused: a child inside a container, a controller already presented by someone, or the
  // presenter itself.
  if (controller->outermost() != controller.get() || !controller->presenting_.expired() ||
      controller.get() == presenter) {
    foundation::print(attempt + ", which is already shown");
    return;
  }
  auto self = std::static_pointer_cast<ViewController>(presenter->shared_from_this());
  presenter->presented_ = controller;
  controller->presenting_ = self;
  const bool covers = controller->presentationStyle_ == ModalPresentationStyle::fullScreen;
  auto shown = controller->view();
  const gfx::Rect full = window->bounds();
  // Full-screen animated starts one window height below; with window bounds {0, 0, 390, 844} the
  // view starts at y 844 and slides to 0. Over-full-screen keeps the full frame and fades in from
  // alpha 0.
  shown->setFrame(animated && covers ? full.offsetBy(0, full.height()) : full);
  if (animated && !covers)
    shown->setAlpha(0);
  window->addSubview(shown);
  controller->beginAppearance(true, animated);
  // Only a covered presenter disappears; an over-full-screen presenter keeps its appeared state.
  if (covers)
    presenter->beginAppearance(false, animated);
  transition(
      animated,
      [shown, full] {
        shown->setFrame(full);
        shown->setAlpha(1);
      },
      [self, controller, covers, completion = std::move(completion)] {
        controller->endAppearance();
        // Unless the presented controller is already being dismissed again.
        if (covers && self->presented_ == controller && !controller->dismissing_) {
          self->view_->removeFromSuperview();
          self->endAppearance();
        }
        if (completion)
          completion();
      });
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
  dispatch::assertMainThread("ViewController::dismiss");
  ViewController* top = outermost();
  if (top->presented_) {
    top->dismissPresented(animated, std::move(completion));
  } else if (auto presenter = top->presenting_.lock()) {
    presenter->dismissPresented(animated, std::move(completion));
  }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  auto controller = presented_;
  // The dismissing_ flag makes a second dismiss during the transition a no-op.
  if (!controller || controller->dismissing_)
    return;
  controller->dismissing_ = true;
  auto self = sharedController();
  // Whatever the dismissed controller presents goes with it.
  std::vector<std::shared_ptr<ViewController>> chain;
  // If A presents B and B presents C, dismissing from A gives chain [B, C]; both get
  // will-disappear now, and the done block unwinds C before B.
  for (auto c = controller; c; c = c->presented_)
    chain.push_back(c);
  for (auto& c : chain)
    c->beginAppearance(false, animated);
  const bool covers = controller->presentationStyle_ == ModalPresentationStyle::fullScreen;
  auto shown = controller->view_;
  auto window = shown ? shown->window() : nullptr;
  // Inserting at the presented view's index puts the presenter's view directly behind it, since
  // subviews run back to front, so the presenter shows as the presented view slides away.
  if (covers && window && view_ && !view_->window()) {
    const auto& siblings = window->subviews();
    auto at = std::find(siblings.begin(), siblings.end(), shown);
    window->insertSubview(view_, static_cast<std::size_t>(at - siblings.begin()));
    view_->setFrame(window->bounds());
  }
  if (covers)
    beginAppearance(true, animated);
  const gfx::Rect full = window ? window->bounds() : gfx::Rect();
  transition(
      animated && shown,
      [shown, covers, full] {
        if (!shown)
          return;
        if (covers) {
          shown->setFrame(full.offsetBy(0, full.height()));
        } else {
          shown->setAlpha(0);
        }
      },
      [self, chain, covers, completion = std::move(completion)] {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
          const auto& c = *it;
          if (c->view_) {
            c->view_->removeFromSuperview();
            // Restores the alpha a fade-out left at 0, so a later presentation starts fully
            // visible.
            c->view_->setAlpha(1);
          }
          c->endAppearance();
          // Dropping presented_ releases the strong reference; the chain captured here keeps each
          // controller alive until the block ends.
          if (auto presenter = c->presenting_.lock())
            presenter->presented_.reset();
          c->presenting_.reset();
          c->dismissing_ = false;
        }
        if (covers)
          self->endAppearance();
        if (completion)
          completion();
      });
}

// A repeated call in the same direction is a no-op, so nested drivers do not fire the will-hooks
// twice; the view is loaded before viewWillAppear.
void ViewController::beginAppearance(bool appearing, bool animated) {
  if (appearing) {
    if (appearance_ == Appearance::appearing || appearance_ == Appearance::appeared)
      return;
    appearance_ = Appearance::appearing;
    appearanceAnimated_ = animated;
    view();
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::disappearing || appearance_ == Appearance::disappeared)
      return;
    appearance_ = Appearance::disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  for (auto& child : visibleChildren())
    child->beginAppearance(appearing, animated);
}

// Only finishes a transition in progress, using the animated flag stored at begin; in a settled
// state it does nothing and does not recurse into children.
void ViewController::endAppearance() {
  if (appearance_ == Appearance::appearing) {
    appearance_ = Appearance::appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::disappearing) {
    appearance_ = Appearance::disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  for (auto& child : visibleChildren())
    child->endAppearance();
}

// Runs both hooks back to back, with no transition between them.
void ViewController::appear(bool animated) {
  beginAppearance(true, animated);
  endAppearance();
}

void ViewController::disappear(bool animated) {
  beginAppearance(false, animated);
  endAppearance();
}

}  // namespace platform::ui
