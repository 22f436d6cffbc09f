#pragma once

#include <memory>

#include "platform/ui/Window.h"

namespace kandorell {

// The window a drop-down list shows in: the key window, else the first normal-level window of
// the application; null when there is none.
std::shared_ptr<platform::ui::Window> frontWindow();

}  // namespace kandorell
