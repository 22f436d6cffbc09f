/*
 * Creates images and exports them. Every route to an Image ends in make, which refuses a null
 * bitmap and any scale that is not a finite positive number. fromData picks a codec from the
 * data's leading bytes, and size turns pixels into points through the stored scale and
 * orientation.
 */
#include "platform/gfx/Image.h"

#include <cmath>

#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"

namespace platform::gfx {

std::shared_ptr<const Image> Image::make(std::shared_ptr<const Bitmap> bitmap, double scale,
                                         ImageOrientation orientation, RenderingMode mode) {
  if (!bitmap || !std::isfinite(scale) || scale <= 0)
    return nullptr;
  return std::shared_ptr<const Image>(new Image(std::move(bitmap), scale, orientation, mode));
}

std::shared_ptr<const Image> Image::fromData(std::span<const std::uint8_t> data,
                                             std::string* error) {
  std::shared_ptr<const Bitmap> bitmap;
  // PNG is checked first by its 8-byte signature; JPEG needs only its first three bytes.
  if (PngCodec::recognizes(data)) {
    bitmap = PngCodec::decode(data, error);
  } else if (JpegCodec::recognizes(data)) {
    bitmap = JpegCodec::decode(data, error);
  } else if (error) {
    *error = data.empty() ? "no image data" : "the data is neither PNG nor JPEG";
  }
  // When decoding fails or no codec matches, bitmap stays null, so make returns null and the
  // reason set above is left in error.
  return make(std::move(bitmap));
}

Size Image::size() const {
  const double w = bitmap_->width() / scale_, h = bitmap_->height() / scale_;
  switch (orientation_) {
    case ImageOrientation::left:
    case ImageOrientation::right:
    case ImageOrientation::leftMirrored:
    case ImageOrientation::rightMirrored:
      // Example: a 200×100 pixel bitmap at scale 2 gives 100×50 before the swap, so orientation
      // left returns 50×100 points.
      return {h, w};
    default:
      return {w, h};
  }
}

std::shared_ptr<const Image> Image::withRenderingMode(RenderingMode mode) const {
  // The new image shares the same bitmap and differs only in mode.
  return make(bitmap_, scale_, orientation_, mode);
}

std::optional<std::vector<std::uint8_t>> Image::pngData() const {
  return PngCodec::encode(*bitmap_);
}

std::optional<std::vector<std::uint8_t>> Image::jpegData(double compressionQuality) const {
  return JpegCodec::encode(*bitmap_, compressionQuality);
}

}  // namespace platform::gfx
