#include "platform/vision/ColourGradient.h"

#include <algorithm>

namespace platform::vision {

namespace {

// The row or column of `count` that i, one past an edge, mirrors: the edge itself is left out, as
// in OpenCV's default border.
int reflected(int i, int count) {
  if (count == 1)
    return 0;
  return i < 0 ? -i : (i >= count ? 2 * count - 2 - i : i);
}

// The 3 × 3 Sobel responses of row `y` of a one-channel image, from the rows beside it: the sums
// and differences down the columns, then across.
void sobelRow(const cv::Mat& plane, int y, std::int16_t* down, std::int16_t* across,
              std::int16_t* sx, std::int16_t* sy) {
  const int n = plane.cols;
  const std::uint8_t* above = plane.ptr<std::uint8_t>(reflected(y - 1, plane.rows));
  const std::uint8_t* at = plane.ptr<std::uint8_t>(y);
  const std::uint8_t* below = plane.ptr<std::uint8_t>(reflected(y + 1, plane.rows));
  for (int x = 0; x < n; ++x) {
    down[x] = static_cast<std::int16_t>(above[x] + 2 * at[x] + below[x]);
    across[x] = static_cast<std::int16_t>(below[x] - above[x]);
  }
  for (int x = 1; x < n - 1; ++x) {
    sx[x] = static_cast<std::int16_t>(down[x + 1] - down[x - 1]);
    sy[x] = static_cast<std::int16_t>(across[x - 1] + 2 * across[x] + across[x + 1]);
  }
  for (const int x : {0, n - 1}) {
    const int left = reflected(x - 1, n), right = reflected(x + 1, n);
    sx[x] = static_cast<std::int16_t>(down[right] - down[left]);
    sy[x] = static_cast<std::int16_t>(across[left] + 2 * across[x] + across[right]);
  }
}

}  // namespace

void ColourGradient::compute(const cv::Mat& bgr) {
  cv::split(bgr, planes_);
  dx_.create(bgr.size(), CV_32F);
  dy_.create(bgr.size(), CV_32F);
  magnitude_.create(bgr.size(), CV_32F);
  const int n = bgr.cols;
  // A row at a time, so that the channels' responses stay in the cache.
  rows_.resize(static_cast<std::size_t>(n) * 8);
  std::int16_t* down = rows_.data();
  std::int16_t* across = down + n;
  std::int16_t* x0 = across + n;
  std::int16_t* x1 = x0 + n;
  std::int16_t* x2 = x1 + n;
  std::int16_t* y0 = x2 + n;
  std::int16_t* y1 = y0 + n;
  std::int16_t* y2 = y1 + n;
  for (int y = 0; y < bgr.rows; ++y) {
    sobelRow(planes_[0], y, down, across, x0, y0);
    sobelRow(planes_[1], y, down, across, x1, y1);
    sobelRow(planes_[2], y, down, across, x2, y2);
    float* gx = dx_.ptr<float>(y);
    float* gy = dy_.ptr<float>(y);
    float* m = magnitude_.ptr<float>(y);
    // In floats, which hold every product and sum here exactly (all below 2^24) and which vectors
    // compare and pick from cheaply; without branches, so that the compiler runs it on vectors.
    for (int x = 0; x < n; ++x) {
      const float ax = x0[x], bx = x1[x], cx = x2[x];
      const float ay = y0[x], by = y1[x], cy = y2[x];
      const float ea = ax * ax + ay * ay, eb = bx * bx + by * by, ec = cx * cx + cy * cy;
      // The channel that changes most, the first of equals.
      const bool aFirst = ea >= eb;
      const float px = aFirst ? ax : bx, py = aFirst ? ay : by, pe = aFirst ? ea : eb;
      const bool pFirst = pe >= ec;
      const float sx = pFirst ? px : cx, sy = pFirst ? py : cy, se = pFirst ? pe : ec;
      const float agreement = (ax + bx + cx) * sx + (ay + by + cy) * sy;
      const float sign = agreement < 0 ? -1.0f : 1.0f;
      gx[x] = sign * sx;
      gy[x] = sign * sy;
      m[x] = se;
    }
    cv::Mat magnitudes = magnitude_.row(y);
    cv::sqrt(magnitudes, magnitudes);
  }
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
