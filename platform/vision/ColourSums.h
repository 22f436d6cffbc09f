#pragma once

#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

// The colour of a BGR image at p, or at its nearest pixel.
inline cv::Vec3f colourAt(const cv::Mat& bgr, cv::Point2f p) {
  const cv::Vec3b v = bgr.at<cv::Vec3b>(nearestPixel(p, bgr.size()));
  return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

// Distance between two colours: the differences of their channels, summed.
inline float colourDistance(const cv::Vec3f& a, const cv::Vec3f& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Sums of the colours of some pixels and of their squares, for their mean and spread.
struct ColourSums {
  cv::Vec3f sum{0, 0, 0};
  cv::Vec3f squares{0, 0, 0};
  int n = 0;

  void add(const cv::Vec3b& v) {
    for (int c = 0; c < 3; ++c) {
      const float x = v[c];
      sum[c] += x;
      squares[c] += x * x;
    }
    ++n;
  }
  void add(const ColourSums& o) {
    sum += o.sum;
    squares += o.squares;
    n += o.n;
  }
  cv::Vec3f mean() const { return sum * (1.0f / static_cast<float>(std::max(1, n))); }
  float channelVariance(int c) const {
    const float m = sum[c] / static_cast<float>(std::max(1, n));
    return std::max(0.0f, squares[c] / static_cast<float>(std::max(1, n)) - m * m);
  }
  // Summed over the channels.
  float variance() const { return channelVariance(0) + channelVariance(1) + channelVariance(2); }
};

}  // namespace platform::vision
