#include "platform/vision/BoxShrink.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

namespace {

// One row of the shrunk image from the column sums of its box rows (4 channels a pixel): each
// pixel the mean of `factor` sums.
inline void sumAcross(const std::uint16_t* sums, int columns, int factor, std::uint32_t reciprocal,
                      std::uint8_t* target) {
  for (int x = 0; x < columns; ++x, target += 3) {
    const std::uint16_t* pixel = sums + static_cast<std::size_t>(x * factor) * 4;
    std::uint32_t b = 0, g = 0, red = 0;
    for (int k = 0; k < factor; ++k, pixel += 4) {
      b += pixel[0];
      g += pixel[1];
      red += pixel[2];
    }
    target[0] = static_cast<std::uint8_t>((b * reciprocal + 32768u) >> 16);
    target[1] = static_cast<std::uint8_t>((g * reciprocal + 32768u) >> 16);
    target[2] = static_cast<std::uint8_t>((red * reciprocal + 32768u) >> 16);
  }
}

// The same for the common factors, which the compiler unrolls.
template <int Factor>
void sumAcross(const std::uint16_t* sums, int columns, std::uint32_t reciprocal,
               std::uint8_t* target) {
  sumAcross(sums, columns, Factor, reciprocal, target);
}

}  // namespace

void BoxShrink::shrink(const cv::Mat& bgra, int factor, cv::Mat& bgr) {
  factor = std::min(factor, kLargestFactor);
  if (factor <= 1) {
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return;
  }
  const int columns = bgra.cols / factor;
  const int rows = bgra.rows / factor;
  bgr.create(rows, columns, CV_8UC3);
  const std::size_t width = static_cast<std::size_t>(columns * factor) * 4;
  sums_.resize(width);
  // Dividing by the box's area as a multiplication, rounded.
  const std::uint32_t reciprocal = (65536u + static_cast<std::uint32_t>(factor * factor) / 2) /
                                   static_cast<std::uint32_t>(factor * factor);
  for (int y = 0; y < rows; ++y) {
    std::uint16_t* sums = sums_.data();
    const std::uint8_t* first = bgra.ptr<std::uint8_t>(y * factor);
    for (std::size_t i = 0; i < width; ++i)
      sums[i] = first[i];
    for (int r = 1; r < factor; ++r) {
      const std::uint8_t* source = bgra.ptr<std::uint8_t>(y * factor + r);
      for (std::size_t i = 0; i < width; ++i)
        sums[i] = static_cast<std::uint16_t>(sums[i] + source[i]);
    }
    std::uint8_t* target = bgr.ptr<std::uint8_t>(y);
    switch (factor) {
      case 2:
        sumAcross<2>(sums, columns, reciprocal, target);
        break;
      case 3:
        sumAcross<3>(sums, columns, reciprocal, target);
        break;
      case 4:
        sumAcross<4>(sums, columns, reciprocal, target);
        break;
      default:
        sumAcross(sums, columns, factor, reciprocal, target);
        break;
    }
  }
}

}  // namespace platform::vision
