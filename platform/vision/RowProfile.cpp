#include "platform/vision/RowProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

// A step between two groups of pixels: a change of mean colour of at least kStep (summed over
// the channels) that stands kSignificance standard errors out of their spread, or one group's
// standard deviation kTexture times the other's (plus noise of kTextureNoise levels).
constexpr float kStep = 10;
constexpr float kSignificance = 8;
constexpr float kTexture = 2.5f;
constexpr float kTextureNoise = 4;
// Rows leave out this share of their length at either end (rounded corners), and are read at
// every kSpacing-th pixel.
constexpr float kInset = 0.08f;
constexpr float kSpacing = 2;

}  // namespace

bool coloursDiffer(const ColourSums& a, const ColourSums& b) {
  if (a.n < 2 || b.n < 2)
    return false;
  const cv::Vec3f ma = a.mean(), mb = b.mean();
  float total = 0, strongest = 0;
  for (int c = 0; c < 3; ++c) {
    const float error = std::sqrt(a.channelVariance(c) / static_cast<float>(a.n) +
                                  b.channelVariance(c) / static_cast<float>(b.n)) +
                        0.5f;
    total += std::abs(ma[c] - mb[c]);
    strongest = std::max(strongest, std::abs(ma[c] - mb[c]) / error);
  }
  const float spreadA = a.variance(), spreadB = b.variance();
  const float lo = std::sqrt(std::min(spreadA, spreadB)),
              hi = std::sqrt(std::max(spreadA, spreadB));
  if (hi >= kTexture * lo + kTextureNoise)
    return true;
  return total >= kStep && strongest >= kSignificance;
}

void RowProfile::take(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q, cv::Point2f u,
                      cv::Point2f v, int farthest) {
  farthest_ = farthest;
  rows_.assign(static_cast<std::size_t>((farthest + 1) * kPieces), ColourSums{});
  const cv::Size size(bgr.cols, bgr.rows);
  for (int s = 0; s <= farthest; ++s) {
    const cv::Point2f a = p + u * static_cast<float>(s), b = q + v * static_cast<float>(s);
    const int samples =
        std::max(kPieces * 2, static_cast<int>(length(b - a) * (1 - 2 * kInset) / kSpacing));
    const int per = samples / kPieces;
    for (int j = 0; j < kPieces; ++j) {
      ColourSums& sums = rows_[static_cast<std::size_t>(s * kPieces + j)];
      for (int i = 0; i < per; ++i) {
        const float t = kInset + (1 - 2 * kInset) * (static_cast<float>(j * per + i) + 0.5f) /
                                     static_cast<float>(per * kPieces);
        sums.add(bgr.at<cv::Vec3b>(nearestPixel(a + (b - a) * t, size)));
      }
    }
  }
}

int RowProfile::stepping(int s) const {
  int count = 0;
  for (int j = 0; j < kPieces; ++j) {
    ColourSums before, after;
    for (int r = 1; r <= kRows; ++r) {
      before.add(row(s - r, j));
      after.add(row(s + r, j));
    }
    count += coloursDiffer(before, after) ? 1 : 0;
  }
  return count;
}

}  // namespace platform::vision
