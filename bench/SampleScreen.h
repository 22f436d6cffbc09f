#pragma once

#include <memory>

#include "platform/ui/Window.h"

namespace kdbench {

// A screen like the flow's: a title, a row of rounded cards with shadows, each with an icon,
// two lines of text and a button, and a bottom bar; about 40 views.
void buildSampleScreen(const std::shared_ptr<platform::ui::Window>& window);

}  // namespace kdbench
