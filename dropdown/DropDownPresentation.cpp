/*
 * Shows a drop-down list over a window and takes it down again, with at most one list counted as
 * visible through the shared weak pointer VisibleDropDown. show hides and cancels any other
 * visible list, adds this one to the window, lays it out and fades it in. hide clears the pointer
 * at once and removes the view only when its fade ends. dismiss is hide plus the cancel action,
 * and it is what outside touches and the escape gesture reach.
 */
#include "dropdown/AddConstraintsHV.h"
#include "dropdown/DropDown.h"
#include "dropdown/FrontWindow.h"
#include "platform/ui/Accessibility.h"

// Showing and hiding a drop-down list, one list on screen at a time, and its dismissal by a
// touch outside the list or by the escape gesture.
namespace kandorell {

using platform::dispatch::Duration;
using platform::ui::Accessibility;
using platform::ui::AccessibilityNotification;

DropDown::ShowResult DropDown::show(std::shared_ptr<platform::ui::Window> onTopOf,
                                    std::optional<platform::gfx::AffineTransform> beforeTransform,
                                    std::optional<platform::gfx::Point> anchorPoint) {
  // Showing a list that is already visible changes nothing and reports an offscreen height of 0.
  const auto visible = VisibleDropDown.lock();
  if (visible.get() == this && !isHidden())
    return {true, 0};
  // The actions are called through copies, here and below: one that replaces or clears itself
  // while it runs must not be destroyed mid-call.
  if (visible) {
    visible->hide();
    if (const auto cancel = visible->cancelAction_)
      cancel();
  }
  if (const auto willShow = willShowAction_)
    willShow();

  // The list claims the pointer before layout, so an earlier hide whose fade is still running
  // leaves this list in place, and the hide() below clears the claim again.
  VisibleDropDown = self();
  setNeedsUpdateConstraints();

  if (const auto window = onTopOf ? onTopOf : frontWindow()) {
    window->addSubview(self());
    window->bringSubviewToFront(self());
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Pins the list's leading and trailing edges to the window's.
    addConstraintsHV(*window, "|[dropDown]|", platform::ui::layout::LayoutFormatOptions::none,
                     nullptr, {{"dropDown", self()}});
  } else {
    setTranslatesAutoresizingMaskIntoConstraints(false);
  }

  const ListLayout layout = computeLayout();
  // When not even one row fits, the list is taken down and the caller gets false with the height
  // that would not fit.
  if (!layout.canBeDisplayed) {
    hide();
    return {false, layout.offscreenHeight};
  }

  setHidden(false);
  if (anchorPoint)
    tableViewContainer_->layer().setAnchorPoint(*anchorPoint);
  // The container starts from the given transform, or else from the shrunken one, and the
  // animation below brings it back to identity.
  tableViewContainer_->setTransform(beforeTransform.value_or(downScaleTransform_));
  layoutIfNeeded();
  View::animate(Duration(animationduration_), Duration(0), animationEntranceOptions_,
                [weak = weak_from_this()] {
                  if (const auto object = weak.lock()) {
                    auto& list = static_cast<DropDown&>(*object);
                    list.setAlpha(1);
                    list.tableViewContainer_->setTransform({});
                  }
                });
  setAccessibilityViewIsModal(true);
  Accessibility::post(AccessibilityNotification::screenChanged, self());
  selectRowsAt(selectedRowIndices_);
  return {true, layout.offscreenHeight};
}

platform::json::Value DropDown::showBridged() {
  const ShowResult result = show();
  return platform::json::Dictionary{{"canBeDisplayed", result.canBeDisplayed},
                                    {"offScreenHeight", result.offscreenHeight.value_or(0)}};
}

void DropDown::hide() {
  if (VisibleDropDown.lock().get() == this)
    VisibleDropDown.reset();
  if (isHidden())
    return;
  View::animate(
      Duration(animationduration_), Duration(0), animationExitOptions_,
      [weak = weak_from_this()] {
        if (const auto list = weak.lock())
          static_cast<DropDown&>(*list).setAlpha(0);
      },
      [weak = weak_from_this()](bool) {
        const auto object = weak.lock();
        if (!object)
          return;
        auto& list = static_cast<DropDown&>(*object);
        // Shown again before the fade ended: the list stays.
        if (VisibleDropDown.lock() == object)
          return;
        list.setHidden(true);
        list.removeFromSuperview();
        Accessibility::post(AccessibilityNotification::screenChanged);
      });
}

void DropDown::dismiss() {
  hide();
  if (const auto cancel = cancelAction_)
    cancel();
}

void DropDown::dismissableViewTapped() {
  dismiss();
}

std::shared_ptr<platform::ui::View> DropDown::hitTest(platform::gfx::Point point,
                                                      const platform::ui::Event* event) {
  auto view = View::hitTest(point, event);
  // In automatic mode, a touch that lands on the dismissable view closes the list and is
  // swallowed, so no view receives it.
  if (dismissMode_ == DismissMode::automatic && view == dismissableView_) {
    dismiss();
    return nullptr;
  }
  return view;
}

bool DropDown::accessibilityPerformEscape() {
  // Escape is handled, and true returned, in onTap and automatic modes; manual returns false and
  // leaves the list open.
  switch (dismissMode_) {
    case DismissMode::onTap:
    case DismissMode::automatic:
      dismiss();
      return true;
    case DismissMode::manual:
      break;
  }
  return false;
}

}  // namespace kandorell
