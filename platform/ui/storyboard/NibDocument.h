#pragma once

#include <string>
#include <vector>

#include "platform/ui/storyboard/Node.h"
#include "platform/ui/storyboard/Outlet.h"

namespace platform::ui::storyboard {

// A parsed and validated nib file: top-level objects in file order and the outlets of the owner
// that is given when it is instantiated. All top-level objects share one scope.
struct NibDocument {
  std::string fileName;  // for diagnostics, e.g. "DropDownCell.nib"
  std::vector<Node> objects;
  std::vector<Outlet> outlets;  // owned by the owner
};

}  // namespace platform::ui::storyboard
