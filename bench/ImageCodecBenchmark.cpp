// JPEG at the upload quality and the PNG round trip, on an image of a portrait camera frame's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gfx/Image.h"

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Image;

// Smooth shading with sensor-like noise, so neither codec sees an unrealistically easy image.
std::shared_ptr<const Image> cameraLikeFrame() {
  // A portrait frame of 1080 by 1920 pixels at four bytes each, 8,294,400 bytes, built from a
  // fixed seed so every run codes the same image.
  constexpr int kWidth = 1080, kHeight = 1920;
  std::vector<std::uint8_t> px(std::size_t(kWidth) * kHeight * 4);
  std::uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A linear congruential step: the top four bits of the seed minus 8 give noise from -8 to 7,
      // and the same value is added to all three colour bytes of the pixel.
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 28) - 8;
      std::uint8_t* p = &px[(std::size_t(y) * kWidth + x) * 4];
      // Each colour byte is a gradient plus that noise. This one runs from 60 at x = 0 up to 60 +
      // 1079 * 120 / 1080 = 179 at the right edge.
      p[0] = std::uint8_t(std::clamp(60 + x * 120 / kWidth + noise, 0, 255));
      p[1] = std::uint8_t(std::clamp(90 + y * 100 / kHeight + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp(140 + (x + y) * 80 / (kWidth + kHeight) + noise, 0, 255));
      // The fourth byte is always 255.
      p[3] = 255;
    }
  }
  return Image::make(Bitmap::make(kWidth, kHeight, std::move(px)));
}

void jpegAtUploadQuality(benchmark::State& state) {
  const auto image = cameraLikeFrame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto jpeg = image->jpegData(0.1);
    // Only the size of the last encoding reaches the counter.
    bytes = jpeg->size();
    benchmark::DoNotOptimize(jpeg);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(jpegAtUploadQuality)->Unit(benchmark::kMillisecond);

void pngEncodeThenDecode(benchmark::State& state) {
  const auto image = cameraLikeFrame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Each round encodes to PNG and decodes those bytes again, so the time covers both directions
    // and the counter holds the encoded size.
    auto png = image->pngData();
    bytes = png->size();
    auto decoded = Image::fromData(*png);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(pngEncodeThenDecode)->Unit(benchmark::kMillisecond);

}  // namespace
