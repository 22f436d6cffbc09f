#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace platform::vision {

// The gradient of a BGR image taken, at each pixel, from the colour channel that changes most
// there, so that an edge between two colours of the same brightness still shows. Its sign
// follows the sum of the channels, which keeps one edge's polarity steady where the leading
// channel changes along it. Buffers are kept between calls.
class ColourGradient {
 public:
  void compute(const cv::Mat& bgr);

  int width() const { return dx_.cols; }
  int height() const { return dx_.rows; }
  // Sobel responses (a step of v levels gives about 4v).
  const cv::Mat& dx() const { return dx_; }                // CV_32F
  const cv::Mat& dy() const { return dy_; }                // CV_32F
  const cv::Mat& magnitude() const { return magnitude_; }  // CV_32F

  // The magnitude that this share of the pixels stays below (to within a few levels).
  float magnitudeBelow(float share) const;
  // Share of the gradient at pixel `index` (counted row by row) that points along the unit
  // vector `normal`, in -1…1.
  float alignmentAt(int index, cv::Point2f normal) const {
    const float m = magnitude_.ptr<float>()[index];
    if (m <= 0)
      return 0;
    return (dx_.ptr<float>()[index] * normal.x + dy_.ptr<float>()[index] * normal.y) / m;
  }

 private:
  cv::Mat planes_[3];
  std::vector<std::int16_t> rows_;  // one row's sums and Sobel responses
  cv::Mat dx_;
  cv::Mat dy_;
  cv::Mat magnitude_;
  mutable std::vector<int> histogram_;
};

}  // namespace platform::vision
