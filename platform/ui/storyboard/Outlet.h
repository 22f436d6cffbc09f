#pragma once

#include <optional>
#include <string>

namespace platform::ui::storyboard {

enum class OutletTargetKind { node, constraint };

// "owner.key = target": set by key-value access on the owner once every object exists.
struct Outlet {
  // The node that holds the outlet; absent for the scene's controller (in a nib: the owner
  // given when it is instantiated).
  std::optional<std::string> owner;
  std::string key;
  std::string target;  // a node or constraint id of the same scope
  OutletTargetKind targetKind = OutletTargetKind::node;
  int line = 0;
};

}  // namespace platform::ui::storyboard
