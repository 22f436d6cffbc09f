#include "platform/gfx/ShadowBlur.h"

#include <cmath>
#include <vector>

namespace platform::gfx {

namespace {

// One box pass of half-width `r` over `count` samples `step` apart, edges reading as zero.
void boxPass(std::uint8_t* line, int count, int step, int r, std::vector<std::uint8_t>& scratch) {
  scratch.resize(std::size_t(count));
  for (int i = 0; i < count; ++i)
    scratch[std::size_t(i)] = line[std::size_t(i) * std::size_t(step)];
  const int window = 2 * r + 1;
  int sum = 0;
  for (int i = 0; i <= r && i < count; ++i)
    sum += scratch[std::size_t(i)];
  for (int i = 0; i < count; ++i) {
    line[std::size_t(i) * std::size_t(step)] = std::uint8_t((sum + window / 2) / window);
    const int enter = i + r + 1, leave = i - r;
    if (enter < count)
      sum += scratch[std::size_t(enter)];
    if (leave >= 0)
      sum -= scratch[std::size_t(leave)];
  }
}

}  // namespace

void blurMask(std::span<std::uint8_t> mask, int width, int height, int stride, double sigma) {
  if (!(sigma >= 0.5) || width <= 0 || height <= 0)
    return;
  // Three boxes of width w have the variance of a Gaussian when 3 (w² − 1) / 12 = σ².
  const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  std::vector<std::uint8_t> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y)
      boxPass(&mask[std::size_t(y) * stride], width, 1, r, scratch);
    for (int x = 0; x < width; ++x)
      boxPass(&mask[std::size_t(x)], height, stride, r, scratch);
  }
}

}  // namespace platform::gfx
