#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertAction.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// Operations the screens share on their controllers.
struct ViewControllerExtension {
  // The one-button "Message" alert, presented from `controller`; "Okay" only closes it.
  static void showMessageAlert(platform::ui::ViewController& controller, std::string message);
  // The same alert; "Okay" closes it and then runs `then` once with the tapped action.
  static void showMessageAlertThen(platform::ui::ViewController& controller, std::string message,
                                   platform::ui::AlertAction::Handler then);
  // Adds the action "btnTarget", which does nothing, to every controller, for controls that
  // name it. Safe to call any number of times.
  static void registerActions();
};

}  // namespace kandorell
