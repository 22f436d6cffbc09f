/*
 * Starts the flow. The merchant identifier and appearance are stored where the rest of the SDK
 * reads them. The "entry" scene is wrapped in the flow's own navigation container and presented
 * full screen over a host controller, and keyboard listening begins.
 */
#include "flow/KD.h"

#include "core/Configuration.h"
#include "core/MainStoryboard.h"
#include "dropdown/KeyboardListener.h"
#include "flow/DetailViewController.h"
#include "flow/NavigationController.h"
#include "flow/entry/EntryViewController.h"
#include "platform/foundation/Console.h"

namespace kandorell {

KD::KD(std::string merchant_id, std::optional<Appearance> appearance2, CallBack callBack)
    : merchant_id(std::move(merchant_id)), callBack(std::move(callBack)) {
  // These values are replaced each time a KD is made, so the most recently made KD sets them for
  // the whole flow.
  currentMerchantId() = this->merchant_id;
  currentAppearance() = std::move(appearance2);
}

void KD::startKD(const std::shared_ptr<platform::ui::ViewController>& from) const {
  // With no host controller nothing is presented, and the keyboard listener is not started.
  if (!from)
    return;
  auto made = mainStoryboard().instantiateViewController("entry");
  auto entry = std::dynamic_pointer_cast<EntryViewController>(made);
  if (!entry) {
    // A message is printed only for a scene that exists but has the wrong type. A scene that could
    // not be made is dropped silently.
    if (made)
      platform::foundation::print("The scene \"entry\" is not an EntryViewController");
    return;
  }
  entry->callBack = callBack;
  // The context is null when the host is not a DetailViewController, for example a plain host
  // screen.
  entry->context = std::dynamic_pointer_cast<DetailViewController>(from);
  auto navigation = NavigationController::make(entry);
  navigation->setNavigationBarHidden(true, false);
  navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::fullScreen);
  std::shared_ptr<platform::ui::ViewController> presenter = from->navigationController();
  if (!presenter)
    presenter = from;
  // Presenting from the navigation controller, when there is one, keeps the flow above the host's
  // whole navigation stack.
  presenter->present(navigation, true);
  keyboardListenerShared()->startListening();
}

}  // namespace kandorell
