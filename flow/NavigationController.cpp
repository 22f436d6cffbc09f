/*
 * Builds the flow's navigation container around a root screen and registers its class name. The
 * registration is arranged so that storyboards cannot build the container themselves; it can only
 * be made in code through make.
 */
#include "flow/NavigationController.h"

#include "platform/foundation/Console.h"

namespace kandorell {

std::shared_ptr<NavigationController> NavigationController::make(
    std::shared_ptr<platform::ui::ViewController> rootViewController) {
  auto navigation = std::make_shared<NavigationController>();
  // The root is set right after construction. This is the only way the flow's container gets its
  // first screen.
  navigation->setRootViewController(std::move(rootViewController));
  return navigation;
}

// Registered with a factory that prints a message and returns null. A storyboard that names this
// class therefore gets nothing.
const platform::foundation::Class& NavigationController::staticClass() {
  // Made only with a root controller: a storyboard cannot make one.
  static const platform::foundation::Class cls(
      "NavigationController", &platform::ui::NavigationController::staticClass(),
      []() -> std::shared_ptr<platform::foundation::Object> {
        platform::foundation::print("init(coder:) has not been implemented");
        return nullptr;
      });
  return cls;
}

}  // namespace kandorell
