#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>

#include "platform/gfx/Image.h"
#include "tests/support/SampleBitmaps.h"

using platform::gfx::Image;
using platform::gfx::ImageOrientation;
using Bytes = std::vector<std::uint8_t>;

namespace {

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes[at + i] = std::uint8_t(value >> (8 * (width - 1 - i)));
}

Bytes pngOf(int width, int height, bool withAlpha = true) {
  return *Image::make(kdtest::gradientBitmap(width, height, withAlpha))->pngData();
}

Bytes jpegOf(int width, int height) {
  return *Image::make(kdtest::gradientBitmap(width, height))->jpegData(0.1);
}

// A valid PNG whose header claims another size (with a correct checksum, so only the size is off).
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = pngOf(4, 4);
  putBigEndian(png, 16, width, 4);
  putBigEndian(png, 20, height, 4);
  putBigEndian(png, 29, std::uint32_t(crc32(0, png.data() + 12, 17)), 4);
  return png;
}

Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = jpegOf(16, 16);
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      putBigEndian(jpeg, i + 5, height, 2);
      putBigEndian(jpeg, i + 7, width, 2);
      break;
    }
  }
  return jpeg;
}

Bytes truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

Bytes scrambledMiddle(Bytes bytes) {
  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
    bytes[i] ^= 0x5A;
  return bytes;
}

}  // namespace

TEST(ImageCodec, PngRoundTripIsExact) {
  for (bool withAlpha : {true, false}) {
    const auto source =
        Image::make(kdtest::gradientBitmap(37, 23, withAlpha), 2, ImageOrientation::down);
    const auto png = source->pngData();
    ASSERT_TRUE(png);
    const auto decoded = Image::fromData(*png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->scale(), 1);
    EXPECT_EQ(decoded->imageOrientation(), ImageOrientation::up);
    EXPECT_EQ(decoded->size(), (platform::gfx::Size{37, 23}));
    const auto& a = source->cgImage()->bytes();
    const auto& b = decoded->cgImage()->bytes();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "alpha " << withAlpha;
  }
}

TEST(ImageCodec, JpegAtLowQualityDecodesToTheSameSizeAndIsReproducible) {
  const auto source = Image::make(kdtest::gradientBitmap(108, 192));
  const auto jpeg = source->jpegData(0.1);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(*jpeg, *source->jpegData(0.1));
  EXPECT_LT(jpeg->size(), source->jpegData(0.9)->size());
  const auto decoded = Image::fromData(*jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->size(), (platform::gfx::Size{108, 192}));
  EXPECT_EQ(decoded->scale(), 1);
  EXPECT_EQ(kdtest::pixelAt(*decoded->cgImage(), 0, 0)[3], 255);
}

TEST(ImageCodec, QualityOutOfRangeStillEncodes) {
  const auto source = Image::make(kdtest::gradientBitmap(8, 8));
  EXPECT_EQ(*source->jpegData(0), *source->jpegData(0.004));
  EXPECT_EQ(*source->jpegData(-3), *source->jpegData(0));
  EXPECT_EQ(*source->jpegData(std::nan("")), *source->jpegData(0));
  EXPECT_EQ(*source->jpegData(7), *source->jpegData(1));
}

TEST(ImageCodec, BadDataGivesNoImageAndSaysWhy) {
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
      {"PNG cut in half", truncated(pngOf(64, 64), pngOf(64, 64).size() / 2)},
      {"PNG cut near its end", truncated(pngOf(64, 64), pngOf(64, 64).size() - 40)},
      {"corrupt PNG", scrambledMiddle(pngOf(64, 64))},
      {"PNG of 100000x100000", pngClaiming(100000, 100000)},
      {"PNG of 0x0", pngClaiming(0, 0)},
      {"JPEG start only", {0xFF, 0xD8, 0xFF}},
      {"JPEG cut in its header", truncated(jpegOf(64, 64), 200)},
      {"JPEG cut in its scan", truncated(jpegOf(64, 64), jpegOf(64, 64).size() - 10)},
      {"corrupt JPEG", scrambledMiddle(jpegOf(64, 64))},
      {"JPEG of 60000x60000", jpegClaiming(60000, 60000)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Image::fromData(c.data, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}
