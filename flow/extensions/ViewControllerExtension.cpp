/*
 * Gives controllers a shared one-button alert and a no-op action that controls may target by name.
 */
#include "flow/extensions/ViewControllerExtension.h"

#include "platform/ui/AlertController.h"

namespace kandorell {

using platform::ui::AlertAction;
using platform::ui::AlertController;

void ViewControllerExtension::showMessageAlert(platform::ui::ViewController& controller,
                                               std::string message) {
  // No handler, so "Okay" only closes the alert.
  showMessageAlertThen(controller, std::move(message), nullptr);
}

void ViewControllerExtension::showMessageAlertThen(platform::ui::ViewController& controller,
                                                   std::string message, AlertAction::Handler then) {
  auto alert = AlertController::make("Message", std::move(message), AlertController::Style::alert);
  // The alert's only action, so closing it through its button always runs `then`.
  alert->addAction(AlertAction::make("Okay", AlertAction::Style::defaultStyle, std::move(then)));
  controller.present(alert, true);
}

void ViewControllerExtension::registerActions() {
  // Added once to the base controller class, so every controller answers to it.
  static const bool added = [] {
    platform::ui::ViewController::staticClass().addMethod(
        "btnTarget", [](platform::foundation::Object&, const std::any&) -> std::any { return {}; });
    return true;
  }();
  (void)added;
}

}  // namespace kandorell
