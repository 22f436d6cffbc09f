/*
 * Declares the flow's navigation container. It adds a code-only factory, class registration and a
 * fixed portrait orientation, which holds for every screen pushed into it.
 */
#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

namespace kandorell {

// The flow's container: every screen of the flow, in portrait.
class NavigationController : public platform::ui::NavigationController {
 public:
  // Use this rather than the plain constructor, which leaves the container without a root.
  static std::shared_ptr<NavigationController> make(
      std::shared_ptr<platform::ui::ViewController> rootViewController);
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  // Portrait is the only orientation offered. Rotation is refused below, so the screens never lay
  // out sideways.
  platform::ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMask::portrait;
  }
  bool shouldAutorotate() const override { return false; }
};

}  // namespace kandorell
