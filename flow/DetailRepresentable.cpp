/*
 * Builds the DetailViewController that the declarative tree hosts. It passes on the two bindings,
 * then copies the merchant identifier and appearance onto the controller.
 */
#include "flow/DetailRepresentable.h"

namespace kandorell {

detailRepresentable::detailRepresentable(
    std::optional<Appearance> appearance,
    platform::declarative::Binding<platform::json::Dictionary> dict,
    platform::declarative::Binding<bool> isShown, std::string mercha_id)
    : appearance(std::move(appearance)),
      dict(std::move(dict)),
      isShown(std::move(isShown)),
      mercha_id(std::move(mercha_id)) {}

std::shared_ptr<DetailViewController> detailRepresentable::makeUIViewController(
    platform::declarative::RepresentableContext&) const {
  // make gives the controller its own copies of the bindings. Through them it writes the flow's
  // result and clears isShown.
  auto controller = DetailViewController::make(dict, isShown);
  // Both values must be in place before launchSdk runs, because it reads them. launchSdk runs only
  // after kLaunchDelay following viewDidLoad.
  controller->mercha_id = mercha_id;
  controller->appearance = appearance;
  return controller;
}

}  // namespace kandorell
