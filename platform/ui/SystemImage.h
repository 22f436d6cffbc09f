#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/Image.h"

namespace platform::ui {

// The system's symbol image of that name as a template image, drawn at the main screen's scale;
// absent for a name it does not know. Known: "xmark.circle.fill".
std::shared_ptr<const gfx::Image> systemImage(std::string_view name);

}  // namespace platform::ui
