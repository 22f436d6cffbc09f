/*
 * Loads the Main storyboard from the SDK bundle once, on the first call; every later call returns
 * the same object.
 */
#include "core/MainStoryboard.h"

#include "core/SdkBundle.h"

namespace kandorell {

const platform::ui::storyboard::Storyboard& mainStoryboard() {
  static const platform::ui::storyboard::Storyboard storyboard("Main", sdkBundle());
  return storyboard;
}

}  // namespace kandorell
