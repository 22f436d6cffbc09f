#include "platform/gfx/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace platform::gfx {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void setError(std::string* error, std::string text) {
  if (error)
    *error = std::move(text);
}

// Frees libpng's state on every way out.
struct ImageGuard {
  png_image image{};
  ImageGuard() { image.version = PNG_IMAGE_VERSION; }
  ~ImageGuard() { png_image_free(&image); }
};

bool isOpaque(std::span<const std::uint8_t> bgra) {
  for (std::size_t i = 3; i < bgra.size(); i += 4) {
    if (bgra[i] != 255)
      return false;
  }
  return true;
}

void premultiply(std::vector<std::uint8_t>& bgra) {
  for (std::size_t i = 0; i < bgra.size(); i += 4) {
    const unsigned a = bgra[i + 3];
    if (a == 255)
      continue;
    for (std::size_t c = 0; c < 3; ++c)
      bgra[i + c] = std::uint8_t((bgra[i + c] * a + 127) / 255);
  }
}

// Straight colours from premultiplied ones; exact inverse of `premultiply` for valid pixels.
std::vector<std::uint8_t> unpremultiplied(std::span<const std::uint8_t> bgra) {
  std::vector<std::uint8_t> out(bgra.begin(), bgra.end());
  for (std::size_t i = 0; i < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    if (a == 255)
      continue;
    for (std::size_t c = 0; c < 3; ++c) {
      out[i + c] = a == 0 ? 0 : std::uint8_t(std::min(255u, (out[i + c] * 255u + a / 2) / a));
    }
  }
  return out;
}

std::vector<std::uint8_t> withoutAlpha(std::span<const std::uint8_t> bgra) {
  std::vector<std::uint8_t> out(bgra.size() / 4 * 3);
  for (std::size_t i = 0, o = 0; i < bgra.size(); i += 4, o += 3)
    std::memcpy(&out[o], &bgra[i], 3);
  return out;
}

}  // namespace

bool PngCodec::recognizes(std::span<const std::uint8_t> data) {
  return data.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

std::shared_ptr<const Bitmap> PngCodec::decode(std::span<const std::uint8_t> data,
                                               std::string* error) {
  ImageGuard guard;
  png_image& image = guard.image;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    setError(error, std::string("not a readable PNG: ") + image.message);
    return nullptr;
  }
  if (auto problem = Bitmap::sizeProblem(image.width, image.height)) {
    setError(error, "PNG refused: " + *problem);
    return nullptr;
  }
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    setError(error, std::string("damaged PNG: ") + image.message);
    return nullptr;
  }
  premultiply(pixels);
  return Bitmap::make(int(image.width), int(image.height), std::move(pixels), error);
}

std::optional<std::vector<std::uint8_t>> PngCodec::encode(const Bitmap& bitmap) {
  ImageGuard guard;
  png_image& image = guard.image;
  image.width = png_uint_32(bitmap.width());
  image.height = png_uint_32(bitmap.height());
  const bool opaque = isOpaque(bitmap.bytes());
  image.format = opaque ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
  const std::vector<std::uint8_t> rows =
      opaque ? withoutAlpha(bitmap.bytes()) : unpremultiplied(bitmap.bytes());

  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr)) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

}  // namespace platform::gfx
