/*
 * Opens an offscreen canvas measured in pixels and pre-scaled so that callers draw in points, then
 * snapshots it as an Image at the same scale. After end the canvas is released and image returns
 * null.
 */
#include "platform/gfx/ImageContext.h"

#include <cmath>
#include <sstream>

namespace platform::gfx {

namespace {

std::string describe(Size size, double scale) {
  std::ostringstream out;
  out << size.width << "×" << size.height << " at scale " << scale;
  return out.str();
}

}  // namespace

std::unique_ptr<ImageContext> ImageContext::begin(Size size, bool opaque, double scale,
                                                  std::string* error) {
  // Every refusal goes through fail, which puts the requested size and scale in front of the
  // reason.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<ImageContext> {
    if (error)
      *error = "cannot open an image context of " + describe(size, scale) + ": " + why;
    return nullptr;
  };
  // The checks are negated so that NaN sizes fail too, because every comparison with NaN is false.
  if (!(size.width > 0 && size.height > 0 && std::isfinite(size.width) &&
        std::isfinite(size.height))) {
    return fail("its size must be positive");
  }
  if (!(scale > 0 && std::isfinite(scale)))
    return fail("its scale must be positive");
  // Rounded up so the drawing is never clipped: 10.3×3 points at scale 2 gives 21×6 pixels. The
  // limit is checked on the doubles, before the conversion to int.
  const double w = std::ceil(size.width * scale), h = std::ceil(size.height * scale);
  if (w > Bitmap::kMaxSide || h > Bitmap::kMaxSide)
    return fail("it would be too large");
  std::string why;
  auto canvas = Canvas::make(int(w), int(h), &why);
  if (!canvas)
    return fail(why);
  // An opaque context starts black, so pixels left undrawn come out black rather than clear.
  if (opaque)
    canvas->fill(Rect(0, 0, w, h), Color::black());
  canvas->scale(scale, scale);
  return std::unique_ptr<ImageContext>(new ImageContext(std::move(canvas), size, opaque, scale));
}

std::shared_ptr<const Image> ImageContext::image() const {
  if (!canvas_)
    return nullptr;
  auto bitmap = canvas_->makeBitmap();
  if (opaque_ && bitmap) {
    // Premultiplied colours over black are the colours themselves: only alpha changes.
    std::vector<std::uint8_t> pixels(bitmap->bytes().begin(), bitmap->bytes().end());
    // Index 3 of each 4-byte pixel is its alpha; forcing it to 255 makes the image fully opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
      pixels[i] = 255;
    bitmap = Bitmap::make(bitmap->width(), bitmap->height(), std::move(pixels));
  }
  return Image::make(std::move(bitmap), scale_);
}

}  // namespace platform::gfx
