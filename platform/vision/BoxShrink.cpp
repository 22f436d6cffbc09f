#include "platform/vision/BoxShrink.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

namespace {

// One row of the shrunk image from the column sums of its box rows (4 channels a pixel): each
// pixel the mean of `factor` sums. A pixel's four sums are added as one 64-bit word, as no sum
// reaches 2^16 to carry into the next; the means are then taken on vectors, and moved to three
// channels a pixel by writing four bytes each, the fourth overwritten by the next pixel.
// A factor of 0 stands for any `factor`; a fixed one the compiler unrolls.
template <int Factor>
void sumAcross(const std::uint16_t* sums, int columns, int factor, std::uint16_t reciprocal,
               std::uint16_t* totals, std::uint8_t* means, std::uint8_t* target) {
  static_assert(std::endian::native == std::endian::little);
  const int f = Factor > 0 ? Factor : factor;
  for (int x = 0; x < columns; ++x) {
    const std::uint16_t* pixel = sums + static_cast<std::size_t>(x * f) * 4;
    std::uint64_t total = 0;
    for (int k = 0; k < f; ++k, pixel += 4) {
      std::uint64_t word;
      std::memcpy(&word, pixel, sizeof word);
      total += word;
    }
    std::memcpy(totals + static_cast<std::size_t>(x) * 4, &total, sizeof total);
  }
  // (total · reciprocal + 2^15) >> 16 from the high and low halves of the product, which vectors
  // of 16 bits give.
  const std::size_t lanes = static_cast<std::size_t>(columns) * 4;
  for (std::size_t i = 0; i < lanes; ++i) {
    const std::uint32_t product = static_cast<std::uint32_t>(totals[i]) * reciprocal;
    const auto high = static_cast<std::uint16_t>(product >> 16);
    const auto low = static_cast<std::uint16_t>(product);
    means[i] = static_cast<std::uint8_t>(high + (low >> 15));
  }
  for (int x = 0; x + 1 < columns; ++x)
    std::memcpy(target + x * 3, means + x * 4, 4);
  std::memcpy(target + (columns - 1) * 3, means + (columns - 1) * 4, 3);
}

// Rows of the shrunk image, summed down each box and then across. The rows of any factor are
// summed one at a time, those of a fixed one all at once.
template <int Factor>
void shrinkRows(const cv::Mat& bgra, int factor, std::uint16_t* sums, std::uint16_t* totals,
                std::uint8_t* means, cv::Mat& bgr) {
  const int f = Factor > 0 ? Factor : factor;
  const std::size_t width = static_cast<std::size_t>(bgr.cols * f) * 4;
  // Dividing by the box's area as a multiplication, rounded.
  const auto reciprocal = static_cast<std::uint16_t>(
      (65536u + static_cast<std::uint32_t>(f * f) / 2) / static_cast<std::uint32_t>(f * f));
  for (int y = 0; y < bgr.rows; ++y) {
    if constexpr (Factor > 0) {
      const std::uint8_t* source[Factor];
      for (int r = 0; r < Factor; ++r)
        source[r] = bgra.ptr<std::uint8_t>(y * Factor + r);
      for (std::size_t i = 0; i < width; ++i) {
        unsigned sum = 0;
        for (int r = 0; r < Factor; ++r)
          sum += source[r][i];
        sums[i] = static_cast<std::uint16_t>(sum);
      }
    } else {
      const std::uint8_t* first = bgra.ptr<std::uint8_t>(y * f);
      for (std::size_t i = 0; i < width; ++i)
        sums[i] = first[i];
      for (int r = 1; r < f; ++r) {
        const std::uint8_t* source = bgra.ptr<std::uint8_t>(y * f + r);
        for (std::size_t i = 0; i < width; ++i)
          sums[i] = static_cast<std::uint16_t>(sums[i] + source[i]);
      }
    }
    sumAcross<Factor>(sums, bgr.cols, f, reciprocal, totals, means, bgr.ptr<std::uint8_t>(y));
  }
}

}  // namespace

void BoxShrink::shrink(const cv::Mat& bgra, int factor, cv::Mat& bgr) {
  factor = std::min(factor, kLargestFactor);
  if (factor <= 1) {
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return;
  }
  bgr.create(bgra.rows / factor, bgra.cols / factor, CV_8UC3);
  if (bgr.empty())
    return;
  sums_.resize(static_cast<std::size_t>(bgr.cols * factor) * 4);
  totals_.resize(static_cast<std::size_t>(bgr.cols) * 4);
  means_.resize(totals_.size());
  switch (factor) {
    case 2:
      shrinkRows<2>(bgra, factor, sums_.data(), totals_.data(), means_.data(), bgr);
      break;
    case 3:
      shrinkRows<3>(bgra, factor, sums_.data(), totals_.data(), means_.data(), bgr);
      break;
    case 4:
      shrinkRows<4>(bgra, factor, sums_.data(), totals_.data(), means_.data(), bgr);
      break;
    default:
      shrinkRows<0>(bgra, factor, sums_.data(), totals_.data(), means_.data(), bgr);
      break;
  }
}

}  // namespace platform::vision
