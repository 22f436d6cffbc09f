#pragma once

#include <memory>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/ui/View.h"
#include "platform/ui/storyboard/Node.h"

namespace platform::ui::storyboard {

// Sets the node's written properties on a view made for it. Keys that the view's kind does not
// have are left alone; an image missing from the bundle is reported with one line and left unset.
void applyProperties(View& view, const Node& node,
                     const std::shared_ptr<foundation::Bundle>& bundle, std::string_view fileName);

}  // namespace platform::ui::storyboard
