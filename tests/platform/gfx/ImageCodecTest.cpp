/*
 * Tests the still-image codecs in both directions: PNG and JPEG encoding from Image, and decoding
 * through Image::fromData, including how it rejects damaged or oversized input. Helpers in the
 * anonymous namespace build the inputs. They encode sample bitmaps, patch header sizes while
 * keeping the PNG checksum valid, assemble 16-bit PNGs chunk by chunk with zlib, and drive libjpeg
 * directly to write progressive files with a chosen number of scans. Each test then checks what
 * comes back: a decoded image, or null with an error string.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <jpeglib.h>

#include "platform/gfx/Image.h"
#include "tests/support/SampleBitmaps.h"

using platform::gfx::Image;
using platform::gfx::ImageOrientation;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Writes the low `width` bytes of `value`, most significant first; for example 0x01020304 with
// width 4 at 16 gives 01 02 03 04 in bytes 16 to 19. It never grows the vector, so `at + width`
// must already be within its size.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes[at + i] = std::uint8_t(value >> (8 * (width - 1 - i)));
}

Bytes pngOf(int width, int height, bool withAlpha = true) {
  return *Image::make(kdtest::gradientBitmap(width, height, withAlpha))->pngData();
}

// Quality 0.1 keeps the JPEG small; the damaged-JPEG cases below cut and scramble this output.
Bytes jpegOf(int width, int height) {
  return *Image::make(kdtest::gradientBitmap(width, height))->jpegData(0.1);
}

// A valid PNG whose header claims another size (with a correct checksum, so only the size is off).
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes png = pngOf(4, 4);
  // In a PNG the 8-byte signature, the 4-byte length and the type "IHDR" (bytes 12 to 15) come
  // first, so width sits at 16 and height at 20.
  putBigEndian(png, 16, width, 4);
  putBigEndian(png, 20, height, 4);
  // The chunk CRC sits after the 13 header bytes, at 29. It covers the type and data, which is 17
  // bytes from offset 12, so it is recomputed and only the claimed size is wrong.
  putBigEndian(png, 29, std::uint32_t(crc32(0, png.data() + 12, 17)), 4);
  return png;
}

Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = jpegOf(16, 16);
  // Starts after the 2-byte start marker. The bound keeps the writes at i+5 to i+8 in range. FF C0
  // opens the baseline frame header, where height comes at offset 5 and width at 7. Only the first
  // such marker is patched, and if none is found the bytes come back unchanged.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      putBigEndian(jpeg, i + 5, height, 2);
      putBigEndian(jpeg, i + 7, width, 2);
      break;
    }
  }
  return jpeg;
}

// Grows first, so the new bytes exist before putBigEndian writes into them.
void appendBigEndian(Bytes& bytes, std::uint32_t value, int width) {
  bytes.resize(bytes.size() + std::size_t(width));
  putBigEndian(bytes, bytes.size() - std::size_t(width), value, width);
}

// Lays out length, type, body and CRC. The CRC covers the type and body but not the length, which
// is why `start` is taken after the length is appended. An empty body such as IEND gives length 0
// and a CRC over the 4 type bytes alone.
void appendChunk(Bytes& png, const char* type, const Bytes& body) {
  appendBigEndian(png, std::uint32_t(body.size()), 4);
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  appendBigEndian(png, std::uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))), 4);
}

// A 1×1 PNG of 16-bit samples without gamma or colour-space chunks.
Bytes sixteenBitPng(int colorType, std::initializer_list<std::uint16_t> samples) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  appendBigEndian(header, 1, 4);
  appendBigEndian(header, 1, 4);
  // Bit depth 16, then the colour type, then compression, filter and interlace methods, all 0.
  header.insert(header.end(), {16, std::uint8_t(colorType), 0, 0, 0});
  appendChunk(png, "IHDR", header);
  Bytes row = {0};  // no filter
  // Each sample takes two big-endian bytes, so an RGB row is the filter byte plus 6 bytes, 7 in
  // all.
  for (const auto sample : samples)
    appendBigEndian(row, sample, 2);
  // compressBound gives the worst-case size; compress lowers `size` to the bytes actually written,
  // and the resize trims to that. IDAT needs a zlib stream, which compress produces.
  uLongf size = compressBound(uLong(row.size()));
  Bytes compressed(size);
  compress(compressed.data(), &size, row.data(), uLong(row.size()));
  compressed.resize(size);
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", {});
  return png;
}

// An 8×8 grey progressive JPEG that sends each coefficient alone, in `passes` successive
// approximation passes: 64 × passes scans.
Bytes progressiveJpeg(int passes) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = info.image_height = 8;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  std::vector<jpeg_scan_info> scans;
  // Each scan covers one coefficient (Ss = Se). With passes 1, low is 0, so every scan has Ah 0
  // and Al 0, giving 64 scans. With passes 11, the first scan sends the top bits with Al 10, and
  // each later pass sets Ah to the previous Al and lowers Al by one, down to 0, giving 704 scans.
  for (int coefficient = 0; coefficient < 64; ++coefficient) {
    for (int pass = 0; pass < passes; ++pass) {
      const int low = passes - 1 - pass;
      scans.push_back({1, {0}, coefficient, coefficient, pass == 0 ? 0 : low + 1, low});
    }
  }
  info.scan_info = scans.data();
  info.num_scans = int(scans.size());
  jpeg_start_compress(&info, TRUE);
  // A row-major 8×8 ramp from 0 to 252 in steps of 4.
  std::uint8_t pixels[64];
  for (int i = 0; i < 64; ++i)
    pixels[i] = std::uint8_t(i * 4);
  // Each call writes one row and advances next_scanline, so the row pointer steps by 8 until all 8
  // rows are in.
  for (JSAMPROW row = pixels; info.next_scanline < 8; row += 8)
    jpeg_write_scanlines(&info, &row, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_mem_dest allocates the output buffer with malloc, so the bytes are copied into the vector
  // before std::free releases it.
  Bytes jpeg(buffer, buffer + size);
  std::free(buffer);
  return jpeg;
}

Bytes truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Flips bits in 64 bytes starting a third of the way in, leaving the length and the first third as
// they were.
Bytes scrambledMiddle(Bytes bytes) {
  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
    bytes[i] ^= 0x5A;
  return bytes;
}

}  // namespace

// Scale 2 and orientation down are set on the source, but the decoded image comes back at scale 1
// and up, with a size equal to the bitmap's 37×23 pixels. Only the pixel bytes must survive
// exactly, with and without alpha.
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
    // The four-iterator std::equal also fails when the two byte counts differ.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "alpha " << withAlpha;
  }
}

TEST(ImageCodec, JpegAtLowQualityDecodesToTheSameSizeAndIsReproducible) {
  const auto source = Image::make(kdtest::gradientBitmap(108, 192));
  const auto jpeg = source->jpegData(0.1);
  ASSERT_TRUE(jpeg);
  // Encoding twice at the same quality must give identical bytes, and a higher quality must give a
  // larger file.
  EXPECT_EQ(*jpeg, *source->jpegData(0.1));
  EXPECT_LT(jpeg->size(), source->jpegData(0.9)->size());
  const auto decoded = Image::fromData(*jpeg);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->size(), (platform::gfx::Size{108, 192}));
  EXPECT_EQ(decoded->scale(), 1);
  // Byte 3 of the pixel is alpha; the decoded JPEG must be fully opaque.
  EXPECT_EQ(kdtest::pixelAt(*decoded->cgImage(), 0, 0)[3], 255);
}

TEST(ImageCodec, QualityOutOfRangeStillEncodes) {
  const auto source = Image::make(kdtest::gradientBitmap(8, 8));
  // The test requires 0.004 to encode exactly like 0, negative values and NaN to encode like 0,
  // and anything above 1 to encode like 1.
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
  // Every case must fail in both ways: null image and a non-empty error. Silent failure does not
  // pass.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Image::fromData(c.data, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A header may claim a size only if the bytes after it could hold that many pixels, and no
// decoded image is larger than a few megapixels: either refusal comes before any allocation.
TEST(ImageCodec, AHeaderClaimingMorePixelsThanItsDataCanHoldIsRefusedUpFront) {
  const struct {
    const char* what;
    Bytes data;
    const char* reason;
  } claims[] = {
      {"PNG of 4096x4096", pngClaiming(4096, 4096), "pixels cannot come from"},
      {"PNG of 16384x16384", pngClaiming(16384, 16384), "larger than any decoded"},
      {"JPEG of 4096x4096", jpegClaiming(4096, 4096), "pixels cannot come from"},
      {"JPEG of 16384x16384", jpegClaiming(16384, 16384), "larger than any decoded"},
  };
  for (const auto& c : claims) {
    std::string error;
    EXPECT_EQ(Image::fromData(c.data, &error), nullptr) << c.what;
    // The error must contain " refused: " followed by the reason from the table. A 4×4 file
    // claiming 4096×4096 fails on its data length; 16384×16384 fails on the size cap.
    EXPECT_NE(error.find(" refused: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // Large but plain images compress far better than photographs and still decode.
  std::vector<std::uint8_t> pixels(std::size_t(2048) * 2048 * 4);
  // Channel bytes 0x33, 0x66 and 0x99 with alpha 255 at every fourth byte, so all 4,194,304 pixels
  // are alike. The size cap must therefore admit at least 2048×2048.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = i % 4 == 3 ? 255 : std::uint8_t(0x33 * (i % 4 + 1));
  const auto plain = Image::make(platform::gfx::Bitmap::make(2048, 2048, std::move(pixels)));
  // The same plain image must decode from both its PNG and its low-quality JPEG at the full
  // 2048×2048.
  for (const auto& data : {*plain->pngData(), *plain->jpegData(0.1)}) {
    std::string error;
    const auto decoded = Image::fromData(data, &error);
    ASSERT_NE(decoded, nullptr) << error;
    EXPECT_EQ(decoded->size(), (platform::gfx::Size{2048, 2048}));
  }
}

TEST(ImageCodec, AProgressiveJpegWithThousandsOfScansIsRefused) {
  std::string error;
  const auto ordinary = Image::fromData(progressiveJpeg(1), &error);  // 64 scans
  ASSERT_NE(ordinary, nullptr) << error;
  EXPECT_EQ(ordinary->size(), (platform::gfx::Size{8, 8}));
  const Bytes endless = progressiveJpeg(11);  // 704 scans
  // The 704-scan file must be refused, and the error must name the scans as the reason.
  EXPECT_EQ(Image::fromData(endless, &error), nullptr);
  EXPECT_NE(error.find("scans"), std::string::npos) << error;
}

// Untagged 16-bit samples are encoded like 8-bit ones: 5000 / 65535 is 19 / 255, not the 79 a
// linear reading gives.
TEST(ImageCodec, SixteenBitPngSamplesAreScaled) {
  // Colour types 0, 2, 6 and 4 are grey, RGB, RGBA and grey with alpha. Expected pixels are in
  // BGRA order, so RGB 5000, 32896, 65535 becomes blue 255, green 32896·255/65535 = 128, red 19,
  // then alpha 255.
  const struct {
    const char* what;
    Bytes data;
    std::vector<std::uint8_t> bgra;
  } cases[] = {
      {"grey", sixteenBitPng(0, {5000}), {19, 19, 19, 255}},
      {"RGB", sixteenBitPng(2, {5000, 32896, 65535}), {255, 128, 19, 255}},
      {"RGBA", sixteenBitPng(6, {5000, 0, 65535, 65535}), {255, 0, 19, 255}},
      {"grey and alpha", sixteenBitPng(4, {65535, 65535}), {255, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto decoded = Image::fromData(c.data, &error);
    ASSERT_NE(decoded, nullptr) << c.what << ": " << error;
    EXPECT_EQ(kdtest::pixelAt(*decoded->cgImage(), 0, 0), c.bgra) << c.what;
  }
}
