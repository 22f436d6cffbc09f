#include "platform/vision/ColourGradient.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

void ColourGradient::compute(const cv::Mat& bgr) {
  cv::split(bgr, planes_);
  for (int c = 0; c < 3; ++c) {
    cv::Sobel(planes_[c], sobelX_[c], CV_16S, 1, 0, 3);
    cv::Sobel(planes_[c], sobelY_[c], CV_16S, 0, 1, 3);
  }
  dx_.create(bgr.size(), CV_32F);
  dy_.create(bgr.size(), CV_32F);
  magnitude_.create(bgr.size(), CV_32F);
  const int n = bgr.cols;
  for (int y = 0; y < bgr.rows; ++y) {
    const std::int16_t* x0 = sobelX_[0].ptr<std::int16_t>(y);
    const std::int16_t* x1 = sobelX_[1].ptr<std::int16_t>(y);
    const std::int16_t* x2 = sobelX_[2].ptr<std::int16_t>(y);
    const std::int16_t* y0 = sobelY_[0].ptr<std::int16_t>(y);
    const std::int16_t* y1 = sobelY_[1].ptr<std::int16_t>(y);
    const std::int16_t* y2 = sobelY_[2].ptr<std::int16_t>(y);
    float* gx = dx_.ptr<float>(y);
    float* gy = dy_.ptr<float>(y);
    float* m = magnitude_.ptr<float>(y);
    // Branch-free, so that the compiler can run it on vectors.
    for (int x = 0; x < n; ++x) {
      const int e0 = x0[x] * x0[x] + y0[x] * y0[x];
      const int e1 = x1[x] * x1[x] + y1[x] * y1[x];
      const int e2 = x2[x] * x2[x] + y2[x] * y2[x];
      const bool first = e0 >= e1 && e0 >= e2;
      const bool second = !first && e1 >= e2;
      const int bx = first ? x0[x] : (second ? x1[x] : x2[x]);
      const int by = first ? y0[x] : (second ? y1[x] : y2[x]);
      const int strongest = first ? e0 : (second ? e1 : e2);
      const int agreement = (x0[x] + x1[x] + x2[x]) * bx + (y0[x] + y1[x] + y2[x]) * by;
      const float sign = agreement < 0 ? -1.0f : 1.0f;
      gx[x] = sign * static_cast<float>(bx);
      gy[x] = sign * static_cast<float>(by);
      m[x] = static_cast<float>(strongest);
    }
  }
  cv::sqrt(magnitude_, magnitude_);
}

float ColourGradient::magnitudeBelow(float share) const {
  constexpr float kBinWidth = 2;
  constexpr int kBins = 512;
  // Every other pixel of every other row tells the share well enough.
  histogram_.assign(kBins, 0);
  long counted = 0;
  for (int y = 0; y < magnitude_.rows; y += 2) {
    const float* m = magnitude_.ptr<float>(y);
    for (int x = 0; x < magnitude_.cols; x += 2, ++counted)
      ++histogram_[static_cast<std::size_t>(
          std::min(kBins - 1, static_cast<int>(m[x] / kBinWidth)))];
  }
  const auto wanted = static_cast<long>(share * static_cast<float>(counted));
  long below = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    below += histogram_[static_cast<std::size_t>(bin)];
    if (below >= wanted)
      return static_cast<float>(bin + 1) * kBinWidth;
  }
  return static_cast<float>(kBins) * kBinWidth;
}

}  // namespace platform::vision
