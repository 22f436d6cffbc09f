#pragma once

#include <memory>

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

namespace kandorell {

// Image operations the SDK adds for itself and for host apps.
struct UIImageExtension {
  // The image's shape filled with one colour: every pixel becomes `with` at the pixel's own
  // alpha, so transparent areas stay transparent. Same size and scale. When no drawing context
  // can be opened, the image comes back unchanged.
  static std::shared_ptr<const platform::gfx::Image> mask(
      const std::shared_ptr<const platform::gfx::Image>& image, const platform::gfx::Color& with);
};

}  // namespace kandorell
