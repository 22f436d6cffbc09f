#pragma once

#include "platform/gfx/Color.h"

namespace kandorell {

// The accent where no appearance is given.
const platform::gfx::Color& accentColor();
// A screen's accent: the host's button colour when it gave an appearance, else the module's;
// read at each use.
platform::gfx::Color screenAccentColor();
// The light boxes behind the ID-type cells and the result values.
const platform::gfx::Color& overlayColor();
// The text of the result values.
const platform::gfx::Color& mutedTextColor();

}  // namespace kandorell
