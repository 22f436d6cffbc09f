/*
 * Recolours an image by drawing it and then filling over it with source-in blending.
 */
#include "flow/extensions/UIImageExtension.h"

#include "platform/gfx/ImageContext.h"

namespace kandorell {

using namespace platform::gfx;

std::shared_ptr<const Image> UIImageExtension::mask(const std::shared_ptr<const Image>& image,
                                                    const Color& with) {
  if (!image)
    return image;
  // Not opaque, so transparent pixels survive; using the image's scale keeps the pixel count
  // unchanged.
  auto context = ImageContext::begin(image->size(), false, image->scale());
  if (!context)
    return image;
  const Rect rect(Point{}, image->size());
  Canvas& canvas = *context->canvas();
  canvas.drawImage(*image, rect);
  // Source-in keeps the fill only where drawn pixels exist, at their alpha.
  canvas.setBlendMode(BlendMode::sourceIn);
  canvas.fill(rect, with);
  auto masked = context->image();
  context->end();
  // The context is ended before returning; when it gave no image, the input comes back.
  return masked ? masked : image;
}

}  // namespace kandorell
