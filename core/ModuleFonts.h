#pragma once

#include "platform/gfx/Font.h"

namespace kandorell {

// The flow's two fonts: the bold system font of 16 pt and the system font of 12 pt until the
// greeting or selection screen switches them to the bundle's fonts. Main thread only.
platform::gfx::Font& boldFont();
platform::gfx::Font& regularFont();

}  // namespace kandorell
