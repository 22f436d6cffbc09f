#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"

namespace platform::ui::render {

// A plain keyboard look in a frame: rows of letter keys and a space bar on a grey panel.
void drawKeyboardPanel(gfx::Canvas& canvas, const gfx::Rect& frame);

}  // namespace platform::ui::render
