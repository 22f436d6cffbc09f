/*
 * Creates and crops immutable BGRA bitmaps held by shared_ptr<const Bitmap>. make checks the size
 * limits through sizeProblem and that the buffer holds exactly four bytes per pixel, reporting the
 * reason through an optional error string. cropped turns a rect into whole-pixel bounds inside the
 * image and copies those rows into a new bitmap.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gfx {

namespace {

// Callers may pass a null error pointer when they do not need the reason.
void setError(std::string* error, std::string text) {
  if (error)
    *error = std::move(text);
}

}  // namespace

std::optional<std::string> Bitmap::sizeProblem(std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + "×" + std::to_string(height);
  if (width <= 0 || height <= 0)
    return "a bitmap needs a positive size, not " + size;
  // The product is reached only when both sides are within kMaxSide, because || stops at the first
  // true test.
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
    return "a bitmap of " + size + " pixels is larger than the largest allowed (" +
           std::to_string(kMaxSide) + " a side, " + std::to_string(kMaxPixels) + " pixels)";
  }
  return std::nullopt;
}

std::shared_ptr<const Bitmap> Bitmap::make(int width, int height, std::vector<std::uint8_t> bgra,
                                           std::string* error) {
  if (auto problem = sizeProblem(width, height)) {
    setError(error, *problem);
    return nullptr;
  }
  // Computed in size_t after sizeProblem has bounded both sides; e.g. 2×3 needs 24 bytes.
  const std::size_t expected =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (bgra.size() != expected) {
    setError(error, "a " + std::to_string(width) + "×" + std::to_string(height) + " bitmap needs " +
                        std::to_string(expected) + " bytes, not " + std::to_string(bgra.size()));
    return nullptr;
  }
  return std::shared_ptr<const Bitmap>(new Bitmap(width, height, std::move(bgra)));
}

std::shared_ptr<const Bitmap> Bitmap::cropped(const Rect& rect) const {
  const double values[4] = {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
  // NaN is rejected first because it would otherwise reach the int conversions below, which are
  // undefined for it.
  if (std::any_of(std::begin(values), std::end(values), [](double v) { return std::isnan(v); })) {
    return nullptr;
  }
  if (rect.isEmpty())
    return nullptr;
  const Rect r = rect.standardized();
  const auto clampX = [this](double v) { return std::clamp(v, 0.0, double(width_)); };
  const auto clampY = [this](double v) { return std::clamp(v, 0.0, double(height_)); };
  // The rect is widened outward to whole pixels and clamped to the image; e.g. x from 1.5 to 3.2
  // in a 3-pixel-wide image gives x0 1 and x1 3.
  const int x0 = int(clampX(std::floor(r.minX()))), x1 = int(clampX(std::ceil(r.maxX())));
  const int y0 = int(clampY(std::floor(r.minY()))), y1 = int(clampY(std::ceil(r.maxY())));
  // A rect wholly outside the image clamps to zero width or height and gives null.
  if (x1 <= x0 || y1 <= y0)
    return nullptr;

  const int w = x1 - x0, h = y1 - y0;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Source rows are bytesPerRow() apart while the new rows are packed at w·4 bytes, so each row
    // is copied on its own.
    const std::uint8_t* from = pixels_.data() + (static_cast<std::size_t>(y0 + y) * bytesPerRow()) +
                               static_cast<std::size_t>(x0) * 4;
    std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes, from, rowBytes);
  }
  return std::shared_ptr<const Bitmap>(new Bitmap(w, h, std::move(out)));
}

}  // namespace platform::gfx
