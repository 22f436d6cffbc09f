#include "platform/gfx/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace platform::gfx {

namespace {

void setError(std::string* error, std::string text) {
  if (error)
    *error = std::move(text);
}

struct Handle {
  tjhandle handle;
  explicit Handle(tjhandle h) : handle(h) {}
  ~Handle() {
    if (handle)
      tjDestroy(handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

}  // namespace

bool JpegCodec::recognizes(std::span<const std::uint8_t> data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

int JpegCodec::encoderQuality(double quality) {
  if (!(quality >= 0))
    quality = 0;
  return std::clamp(int(std::lround(std::min(quality, 1.0) * 100)), 1, 100);
}

std::shared_ptr<const Bitmap> JpegCodec::decode(std::span<const std::uint8_t> data,
                                                std::string* error) {
  Handle decoder(tjInitDecompress());
  if (!decoder.handle) {
    setError(error, "the JPEG decoder could not start");
    return nullptr;
  }
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decoder.handle, data.data(), data.size(), &width, &height, &subsampling,
                          &colorspace) != 0) {
    setError(error, std::string("not a readable JPEG: ") + tjGetErrorStr2(decoder.handle));
    return nullptr;
  }
  if (auto problem = Bitmap::sizeProblem(width, height)) {
    setError(error, "JPEG refused: " + *problem);
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
  // A warning (such as data that ends early) counts as damage: the image would be partly grey.
  if (tjDecompress2(decoder.handle, data.data(), data.size(), pixels.data(), width, 0, height,
                    TJPF_BGRA, TJFLAG_STOPONWARNING) != 0) {
    setError(error, std::string("damaged JPEG: ") + tjGetErrorStr2(decoder.handle));
    return nullptr;
  }
  return Bitmap::make(width, height, std::move(pixels), error);
}

std::optional<std::vector<std::uint8_t>> JpegCodec::encode(const Bitmap& bitmap, double quality) {
  Handle encoder(tjInitCompress());
  if (!encoder.handle)
    return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int status =
      tjCompress2(encoder.handle, bitmap.bytes().data(), bitmap.width(), int(bitmap.bytesPerRow()),
                  bitmap.height(), TJPF_BGRX, &out, &size, TJSAMP_420, encoderQuality(quality), 0);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (status == 0)
    bytes.emplace(out, out + size);
  tjFree(out);
  return bytes;
}

}  // namespace platform::gfx
