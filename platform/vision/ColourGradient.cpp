#include "platform/vision/ColourGradient.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

void ColourGradient::compute(const cv::Mat& bgra) {
  cv::Sobel(bgra, sobelX_, CV_16S, 1, 0, 3);
  cv::Sobel(bgra, sobelY_, CV_16S, 0, 1, 3);
  dx_.create(bgra.size(), CV_32F);
  dy_.create(bgra.size(), CV_32F);
  magnitude_.create(bgra.size(), CV_32F);
  for (int y = 0; y < bgra.rows; ++y) {
    const auto* sx = sobelX_.ptr<std::int16_t>(y);
    const auto* sy = sobelY_.ptr<std::int16_t>(y);
    auto* gx = dx_.ptr<float>(y);
    auto* gy = dy_.ptr<float>(y);
    auto* m = magnitude_.ptr<float>(y);
    for (int x = 0; x < bgra.cols; ++x, sx += 4, sy += 4) {
      int best = 0;
      int strongest = sx[0] * sx[0] + sy[0] * sy[0];
      for (int c = 1; c < 3; ++c) {
        const int energy = sx[c] * sx[c] + sy[c] * sy[c];
        if (energy > strongest) {
          strongest = energy;
          best = c;
        }
      }
      int bx = sx[best];
      int by = sy[best];
      if ((sx[0] + sx[1] + sx[2]) * bx + (sy[0] + sy[1] + sy[2]) * by < 0) {
        bx = -bx;
        by = -by;
      }
      gx[x] = static_cast<float>(bx);
      gy[x] = static_cast<float>(by);
      m[x] = std::sqrt(static_cast<float>(strongest));
    }
  }
}

float ColourGradient::alignmentAt(int x, int y, cv::Point2f normal) const {
  const float m = magnitude_.at<float>(y, x);
  if (m <= 0)
    return 0;
  return (dx_.at<float>(y, x) * normal.x + dy_.at<float>(y, x) * normal.y) / m;
}

}  // namespace platform::vision
