#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/storyboard/Node.h"
#include "platform/ui/storyboard/Outlet.h"

namespace platform::ui::storyboard {

// One screen: a controller class by name, its root view and the controller's outlets. Prototype
// cells below table views are separate scopes, made per dequeued cell.
struct Scene {
  std::string identifier;
  std::string controllerClass;
  Node view;
  std::vector<Outlet> outlets;  // owned by the controller
  int line = 0;

  // A node of the scene's own scope (not inside a prototype cell).
  const Node* node(std::string_view id) const { return view.find(id); }
  const ConstraintDescription* constraint(std::string_view id) const {
    return view.findConstraint(id);
  }
};

}  // namespace platform::ui::storyboard
