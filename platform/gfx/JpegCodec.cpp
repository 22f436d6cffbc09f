#include "platform/gfx/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gfx/DecodeLimits.h"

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

// Whether the frame is arithmetic-coded, from the first start-of-frame marker.
bool isArithmeticCoded(std::span<const std::uint8_t> data) {
  for (std::size_t at = 2; at + 4 <= data.size() && data[at] == 0xFF;) {
    const std::uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame)
      return marker >= 0xC9;
    at += 2 + ((std::size_t(data[at + 2]) << 8) | data[at + 3]);
  }
  return false;
}

// How many pixels one byte of a JPEG can stand for. A decodable Huffman-coded image spends at
// least one bit on each 8×8 block of a component it codes, and a component has at least a
// sixteenth of the pixels. Arithmetic coding has no such floor.
double mostPixelsPerByte(std::span<const std::uint8_t> data) {
  if (isArithmeticCoded(data))
    return std::numeric_limits<double>::infinity();
  return 8.0 * 64 * 16;
}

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
  if (auto problem = decodedSizeProblem(width, height, data.size(), mostPixelsPerByte(data))) {
    setError(error, "JPEG refused: " + *problem);
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
  // A warning (such as data that ends early) counts as damage: the image would be partly grey.
  // Thousands of progressive scans would each pass over the whole image: past 500 it is refused.
  if (tjDecompress2(decoder.handle, data.data(), data.size(), pixels.data(), width, 0, height,
                    TJPF_BGRA, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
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
