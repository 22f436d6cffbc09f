#pragma once

#include "platform/gfx/Color.h"

namespace kandorell {

// The accent where no appearance is given.
const platform::gfx::Color& accentColor();
// The light boxes behind the ID-type cells and the result values.
const platform::gfx::Color& overlayColor();
// The text of the result values.
const platform::gfx::Color& mutedTextColor();

}  // namespace kandorell
