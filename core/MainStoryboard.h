#pragma once

#include "platform/ui/storyboard/Storyboard.h"

namespace kandorell {

// The "Main" storyboard of the SDK's bundle (of the app's main bundle when the SDK's bundle is
// absent), read on first use. Its scenes are "entry", "home", "capture" and "result".
const platform::ui::storyboard::Storyboard& mainStoryboard();

}  // namespace kandorell
