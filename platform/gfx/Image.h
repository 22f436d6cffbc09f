#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

namespace platform::gfx {

enum class ImageOrientation {
  up,
  down,
  left,
  right,
  upMirrored,
  downMirrored,
  leftMirrored,
  rightMirrored
};
enum class RenderingMode { automatic, alwaysOriginal, alwaysTemplate };

// An immutable, shared image: a bitmap with a scale (size in points = pixels / scale), an
// orientation and a rendering mode. Images compare as objects (by pointer).
class Image {
 public:
  // Absent without a bitmap or for a scale that is not a positive number.
  static std::shared_ptr<const Image> make(std::shared_ptr<const Bitmap> bitmap, double scale = 1,
                                           ImageOrientation orientation = ImageOrientation::up,
                                           RenderingMode mode = RenderingMode::automatic);
  // PNG or JPEG bytes; absent (with a reason in `error` when given) for anything else, truncated
  // or corrupt data, or a size a bitmap may not have. Decoded images have scale 1 and
  // orientation up.
  static std::shared_ptr<const Image> fromData(std::span<const std::uint8_t> data,
                                               std::string* error = nullptr);

  // In points: pixels / scale, sides swapped for the quarter-turn orientations.
  Size size() const;
  double scale() const { return scale_; }
  ImageOrientation imageOrientation() const { return orientation_; }
  RenderingMode renderingMode() const { return mode_; }
  const std::shared_ptr<const Bitmap>& cgImage() const { return bitmap_; }

  std::shared_ptr<const Image> withRenderingMode(RenderingMode mode) const;

  std::optional<std::vector<std::uint8_t>> pngData() const;
  // Compression quality 0…1; the same image and quality give the same bytes.
  std::optional<std::vector<std::uint8_t>> jpegData(double compressionQuality) const;

 private:
  Image(std::shared_ptr<const Bitmap> bitmap, double scale, ImageOrientation orientation,
        RenderingMode mode)
      : bitmap_(std::move(bitmap)), scale_(scale), orientation_(orientation), mode_(mode) {}
  std::shared_ptr<const Bitmap> bitmap_;
  double scale_;
  ImageOrientation orientation_;
  RenderingMode mode_;
};

}  // namespace platform::gfx
