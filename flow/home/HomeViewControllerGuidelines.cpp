// The selection screen's option tiles, panels, continue checks, close control and start of
// capture.
#include <memory>

#include "core/Colors.h"
#include "core/Configuration.h"
#include "core/MainStoryboard.h"
#include "core/ModuleFonts.h"
#include "flow/DetailViewController.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/entry/EntryViewController.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/home/HomeViewController.h"
#include "flow/home/IdTypeRule.h"
#include "platform/foundation/Console.h"
#include "platform/ui/NavigationController.h"

namespace kandorell {

using platform::gfx::Color;
using platform::ui::Label;
using platform::ui::StackView;
using platform::ui::TapGestureRecognizer;
using platform::ui::View;

namespace {

// Kept equal to the home screen's radius of 8.
constexpr double kButtonCornerRadius = 8;
constexpr double kTileCornerRadius = 12;
constexpr platform::dispatch::Duration kPanelDuration{0.5};
// Direct subviews of the screen with this tag are the popups popupOkay hides.
constexpr int kPopupTag = 10;

// Returns null both for a null view and for a view of another type.
template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<View>& view) {
  return std::dynamic_pointer_cast<T>(view);
}

template <typename T>
void setAlpha(const std::weak_ptr<T>& view, double alpha) {
  if (const auto shown = view.lock())
    shown->setAlpha(alpha);
}

}  // namespace

void HomeViewController::styleGuidelineViews() {
  // Without an appearance the buttons keep the colours set in the scene.
  const auto& appearance = currentAppearance();
  for (const auto& button : {startScanningBtn.lock(), selectStartScanning.lock()}) {
    if (button && appearance) {
      button->setBackgroundColor(appearance->btnBackgroundColor);
      button->setTintColor(appearance->bTnTextColor);
    }
  }
  if (const auto button = startScanningBtn.lock())
    button->layer().setCornerRadius(kButtonCornerRadius);
  if (const auto start = startView.lock())
    start->layer().setCornerRadius(kButtonCornerRadius);
  // selectStartScanning gets the tiles' radius of 12 here though it is styled as a button above.
  for (const auto& view : {idCardCapture.lock(), passportCapture.lock(), anyCardCapture.lock(),
                           std::shared_ptr<View>(selectStartScanning.lock())}) {
    if (view)
      view->layer().setCornerRadius(kTileCornerRadius);
  }
}

void HomeViewController::addGuidelineActions() {
  const auto self = sharedHome();
  // The lambda holds self by reference, which stays valid because it is only called inside this
  // function; the gesture receives its own copy.
  const auto addTap = [&self](const std::shared_ptr<View>& view, const char* action) {
    if (!view)
      return;
    view->setUserInteractionEnabled(true);
    view->addGestureRecognizer(TapGestureRecognizer::make(self, action));
  };
  addTap(startView.lock(), "showTranslucentView");
  addTap(xmark.lock(), "hideTranslucentView");
  for (const auto& tile : {idCardCapture.lock(), passportCapture.lock(), anyCardCapture.lock()})
    addTap(tile, "navCapture:");

  if (const auto guidelines = guidelineStack.lock()) {
    for (const auto& row : guidelines->arrangedSubviews()) {
      const auto rowStack = as<StackView>(row);
      if (!rowStack)
        continue;
      for (const auto& inner : rowStack->arrangedSubviews()) {
        const auto texts = as<StackView>(inner);
        // Each guideline entry is a stack whose first label is the title and last label the
        // detail; a stack of one label ends with the regular font since it is both.
        if (!texts || texts->arrangedSubviews().empty())
          continue;
        if (const auto title = as<Label>(texts->arrangedSubviews().front()))
          title->setFont(boldFont());
        if (const auto detail = as<Label>(texts->arrangedSubviews().back()))
          detail->setFont(regularFont());
      }
    }
  }
  if (const auto tips = translucentStack.lock()) {
    for (const auto& row : tips->arrangedSubviews()) {
      if (const auto rowStack = as<StackView>(row)) {
        for (const auto& item : rowStack->arrangedSubviews()) {
          if (const auto label = as<Label>(item))
            label->setFont(boldFont());
        }
      }
    }
  }
  if (const auto button = continueBtn.lock()) {
    button->addTarget(self, "selectionStartScanning:", platform::ui::ControlEvents::touchUpInside);
    button->layer().setCornerRadius(kButtonCornerRadius);
    button->setBackgroundColor(screenAccentColor());
    const auto& appearance = currentAppearance();
    button->setTintColor(appearance ? appearance->bTnTextColor : Color::whiteColor());
  }
}

void HomeViewController::viewDidAppear(bool animated) {
  platform::ui::ViewController::viewDidAppear(animated);
  // Tile outlines are cleared each time the screen appears, so a tile picked earlier no longer
  // looks chosen.
  for (const auto& tile : {idCardCapture.lock(), passportCapture.lock(), anyCardCapture.lock()}) {
    if (tile)
      tile->layer().setBorderColor(Color::clear());
  }
  if (const auto label = sglLabel.lock())
    label->setTextColor(screenAccentColor());
  if (const auto close = closeMark.lock()) {
    close->setUserInteractionEnabled(true);
    close->addGestureRecognizer(TapGestureRecognizer::make(sharedHome(), "closeSdk"));
  }
}

void HomeViewController::navCapture(std::shared_ptr<TapGestureRecognizer> sender) {
  const auto tapped = sender ? sender->view() : nullptr;
  if (!tapped)
    return;
  const auto tileId = idCardCapture.lock();
  const auto tilePassport = passportCapture.lock();
  for (const auto& tile : {tileId, tilePassport, anyCardCapture.lock()}) {
    if (tile)
      tile->layer().setBorderColor(Color::clear());
  }
  tapped->layer().setBorderColor(accentColor());
  tapped->layer().setBorderWidth(1);
  // Any tapped view other than the ID and passport tiles sets anyid.
  if (tapped == tileId)
    type = CaptureType::id;
  else if (tapped == tilePassport)
    type = CaptureType::passport;
  else
    type = CaptureType::anyid;
}

void HomeViewController::animatePanels(std::function<void(HomeViewController&)> change) {
  // The weak reference keeps a pending animation from holding the screen alive; when the screen is
  // gone the change is skipped.
  View::animate(kPanelDuration, [weak = std::weak_ptr<HomeViewController>(sharedHome()),
                                 change = std::move(change)] {
    if (const auto screen = weak.lock())
      change(*screen);
  });
}

void HomeViewController::showTranslucentView() {
  animatePanels([](HomeViewController& screen) {
    setAlpha(screen.translucentView, 1);
    setAlpha(screen.xmark, 1);
  });
}

void HomeViewController::hideTranslucentView() {
  animatePanels([](HomeViewController& screen) {
    setAlpha(screen.translucentView, 0);
    setAlpha(screen.xmark, 0);
  });
}

void HomeViewController::selectionStartScanning(std::shared_ptr<platform::foundation::Object>) {
  const auto choices = vanishStack.lock();
  // countrySelected and stateSelected set the stack's alpha to 1, so any other alpha counts as no
  // country chosen.
  if (!choices || choices->alpha() != 1) {
    ViewControllerExtension::showMessageAlert(*this, "Please select country");
    return;
  }
  // A type comes from a tile, a table row or selectType; any of them passes.
  if (!type) {
    ViewControllerExtension::showMessageAlert(*this, "Please select an option");
    return;
  }
  animatePanels([](HomeViewController& screen) {
    setAlpha(screen.translucentView, 0);
    setAlpha(screen.guideLineView, 1);
    setAlpha(screen.xmark, 0);
    setAlpha(screen.xclose, 0);
  });
}

void HomeViewController::guidelineBack(std::shared_ptr<platform::foundation::Object>) {
  // Switches back to the options panel at once, without animation.
  setAlpha(translucentView, 1);
  setAlpha(guideLineView, 0);
  setAlpha(xclose, 1);
}

void HomeViewController::StartScanning(std::shared_ptr<platform::foundation::Object>) {
  platform::foundation::print(describeCaptureType(type));
  const auto capture = std::dynamic_pointer_cast<CaptureViewController>(
      mainStoryboard().instantiateViewController("capture"));
  // An absent type falls back to anyid, so the capture screen always receives a kind.
  if (!type || *type == CaptureType::anyid)
    type = CaptureType::anyid;
  // The capture screen is pushed only when the scene yields a CaptureViewController and the screen
  // sits in a navigation controller.
  if (capture) {
    capture->type = type;
    capture->callBack = callBack;
    capture->country = country;
    if (const auto navigation = navigationController())
      navigation->pushViewController(capture, true);
  }
  animatePanels([](HomeViewController& screen) {
    setAlpha(screen.translucentView, 0);
    setAlpha(screen.xmark, 0);
  });
  setAlpha(guideLineView, 1);
}

void HomeViewController::closeSdk() {
  const auto navigation = navigationController();
  if (!navigation)
    return;
  std::shared_ptr<EntryViewController> greeting;
  // The loop overwrites greeting on each match, so the last entry screen in the stack is the one
  // updated.
  for (const auto& controller : navigation->viewControllers()) {
    if (auto entry = std::dynamic_pointer_cast<EntryViewController>(controller))
      greeting = std::move(entry);
  }
  navigation->dismiss(true);
  // The flag is cleared after dismissing, and only when an entry screen with a context was found.
  if (greeting && greeting->context)
    greeting->context->isShown.set(false);
}

void HomeViewController::popupOkay() {
  const auto screen = viewIfLoaded();
  if (!screen)
    return;
  for (const auto& subview : screen->subviews()) {
    // Popups are hidden through alpha 0 and stay in the view tree.
    if (subview->tag() == kPopupTag)
      subview->setAlpha(0);
  }
}

}  // namespace kandorell
