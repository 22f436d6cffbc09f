#include "platform/gfx/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/DecodeLimits.h"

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

// Deflate expands its input at most 1032 times (a 258-byte match in two bits).
constexpr double kMostDeflateExpansion = 1032;

// How many pixels of this width one byte of a PNG can stand for, from the bit depth and colour
// type in its header (which the reader has already accepted): every row holds a filter byte and
// its samples before compression.
double mostPixelsPerByte(std::span<const std::uint8_t> data, std::uint32_t width) {
  const unsigned bitDepth = data[24], colorType = data[25];
  const unsigned channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
  const double rowBytes = 1 + std::ceil(double(width) * bitDepth * channels / 8);
  return kMostDeflateExpansion * width / rowBytes;
}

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

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

// No C++ objects with destructors live in this frame: libpng reports errors by longjmp.
bool writePng(const std::vector<std::uint8_t>& rows, int width, int height, bool opaque,
              std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, appendToVector, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast settings: one cheap filter and light compression cost little size on photographs.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_set_bgr(png);
  const std::size_t stride = std::size_t(width) * (opaque ? 3 : 4);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rows.data() + std::size_t(y) * stride));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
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
  if (auto problem = decodedSizeProblem(image.width, image.height, data.size(),
                                        mostPixelsPerByte(data, image.width))) {
    setError(error, "PNG refused: " + *problem);
    return nullptr;
  }
  // Untagged 16-bit samples are as sRGB-encoded as 8-bit ones; they are scaled, not linearised.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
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
  const bool opaque = isOpaque(bitmap.bytes());
  const std::vector<std::uint8_t> rows =
      opaque ? withoutAlpha(bitmap.bytes()) : unpremultiplied(bitmap.bytes());
  std::vector<std::uint8_t> out;
  out.reserve(rows.size() / 2);  // growing a large buffer step by step is slow
  if (!writePng(rows, bitmap.width(), bitmap.height(), opaque, out))
    return std::nullopt;
  return out;
}

}  // namespace platform::gfx
