#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace platform::vision {

// Shrinks a BGRA image by a whole factor into BGR, each pixel the mean of a factor × factor
// box (pixels past the last whole box are left out). Averaging boxes keeps fine texture and
// noise from aliasing into false edges, and is cheaper than a general resize. Buffers are kept
// between calls.
class BoxShrink {
 public:
  // Sums of 16 × 16 bytes still fit 16 bits; larger factors count as this.
  static constexpr int kLargestFactor = 16;

  void shrink(const cv::Mat& bgra, int factor, cv::Mat& bgr);

 private:
  std::vector<std::uint16_t> sums_;    // down each column of a row of boxes
  std::vector<std::uint16_t> totals_;  // of each box
  std::vector<std::uint8_t> means_;    // of each box, with its fourth channel
};

}  // namespace platform::vision
