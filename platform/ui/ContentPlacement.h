#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/ContentMode.h"

namespace platform::ui {

// Where content of a size goes in a box under a content mode (the box itself for the modes
// that stretch or redraw).
gfx::Rect placeContent(gfx::Size content, const gfx::Rect& box, ContentMode mode);

}  // namespace platform::ui
