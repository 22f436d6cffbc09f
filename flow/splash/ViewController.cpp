/*
 * Shows the splash screen: viewDidLoad fades the logo in, waits, then presents the app's home
 * screen inside a full-screen navigation controller with its bar hidden. Each step holds the
 * splash weakly, so a released splash ends the chain.
 */
#include "flow/splash/ViewController.h"

#include "flow/home/HomeViewController.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/storyboard/OutletProperty.h"
#include "platform/ui/storyboard/Storyboard.h"

namespace kandorell {

const platform::foundation::Class& ViewController::staticClass() {
  static const platform::foundation::Class cls("ViewController",
                                               &platform::ui::ViewController::staticClass(),
                                               [] { return std::make_shared<ViewController>(); });
  // The outlet is registered once, after cls exists.
  static const bool outletsAdded = [] {
    platform::ui::storyboard::addOutlet(cls, "logoImage", &ViewController::logoImage);
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

void ViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  animateLogo();
}

void ViewController::animateLogo() {
  const auto weak =
      std::weak_ptr<ViewController>(std::static_pointer_cast<ViewController>(shared_from_this()));
  platform::ui::View::animate(
      kFadeDuration,
      [weak] {
        if (const auto splash = weak.lock()) {
          if (const auto logo = splash->logoImage.lock())
            logo->setAlpha(1);
        }
      },
      [weak](bool) {
        platform::dispatch::DispatchQueue::mainAfter(kDelayAfterFade, [weak] {
          if (const auto splash = weak.lock())
            splash->presentHomeFromSplash();
        });
      });
}

void ViewController::presentHomeFromSplash() {
  // The app's own storyboard, not the SDK's.
  const platform::ui::storyboard::Storyboard storyboard("Main",
                                                        platform::foundation::Bundle::main());
  const auto home =
      std::dynamic_pointer_cast<HomeViewController>(storyboard.instantiateViewController("home"));
  // If the home identifier does not give a HomeViewController, nothing is presented and the splash
  // stays.
  if (!home)
    return;
  const auto navigation = platform::ui::NavigationController::make(home);
  navigation->setHidesBarsOnTap(true);
  // The bar starts hidden without animation, and hidesBarsOnTap lets a tap toggle it.
  navigation->setNavigationBarHidden(true, false);
  navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::fullScreen);
  present(navigation, true);
}

}  // namespace kandorell
