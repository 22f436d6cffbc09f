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
// Float sums of colour levels (below 2^8) and of their squares (below 2^16) are exact up to 2^24,
// so over a piece of at most this many pixels they are integer sums.
constexpr int kExactPixels = (1 << 24) / (255 * 255);

}  // namespace

bool coloursDiffer(const ColourSums& a, const ColourSums& b) {
  if (a.n < 2 || b.n < 2)
    return false;
  const float spreadA = a.variance(), spreadB = b.variance();
  const float lo = std::sqrt(std::min(spreadA, spreadB)),
              hi = std::sqrt(std::max(spreadA, spreadB));
  if (hi >= kTexture * lo + kTextureNoise)
    return true;
  // The cheaper test first: most pairs of groups have nearly the same colour.
  const cv::Vec3f ma = a.mean(), mb = b.mean();
  float total = 0;
  for (int c = 0; c < 3; ++c)
    total += std::abs(ma[c] - mb[c]);
  if (total < kStep)
    return false;
  for (int c = 0; c < 3; ++c) {
    const float error = std::sqrt(a.channelVariance(c) / static_cast<float>(a.n) +
                                  b.channelVariance(c) / static_cast<float>(b.n)) +
                        0.5f;
    if (std::abs(ma[c] - mb[c]) / error >= kSignificance)
      return true;
  }
  return false;
}

void RowProfile::take(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q, cv::Point2f u,
                      cv::Point2f v, int farthest) {
  farthest_ = farthest;
  rows_.assign(static_cast<std::size_t>((farthest + 1) * kPieces), ColourSums{});
  const cv::Size size(bgr.cols, bgr.rows);
  const int step = static_cast<int>(bgr.step);
  const std::uint8_t* colours = bgr.ptr<std::uint8_t>();
  for (int s = 0; s <= farthest; ++s) {
    const cv::Point2f a = p + u * static_cast<float>(s), b = q + v * static_cast<float>(s);
    const int samples =
        std::max(kPieces * 2, static_cast<int>(length(b - a) * (1 - 2 * kInset) / kSpacing));
    const int per = samples / kPieces;
    placeSamples(per);
    // Where the row's samples are, all at once, which the compiler does on vectors.
    const cv::Point2f d = b - a;
    offsets_.resize(along_.size());
    for (std::size_t i = 0; i < along_.size(); ++i) {
      const cv::Point c = nearestPixel(a + d * along_[i], size);
      offsets_[i] = c.y * step + c.x * 3;
    }
    for (int j = 0; j < kPieces; ++j) {
      ColourSums& sums = rows_[static_cast<std::size_t>(s * kPieces + j)];
      const int* offset = offsets_.data() + j * per;
      if (per > kExactPixels) {
        for (int i = 0; i < per; ++i) {
          const std::uint8_t* colour = colours + offset[i];
          sums.add(cv::Vec3b(colour[0], colour[1], colour[2]));
        }
        continue;
      }
      int sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
      for (int i = 0; i < per; ++i) {
        const std::uint8_t* colour = colours + offset[i];
        for (int c = 0; c < 3; ++c) {
          sum[c] += colour[c];
          squares[c] += colour[c] * colour[c];
        }
      }
      for (int c = 0; c < 3; ++c) {
        sums.sum[c] = static_cast<float>(sum[c]);
        sums.squares[c] = static_cast<float>(squares[c]);
      }
      sums.n = per;
    }
  }
}

void RowProfile::placeSamples(int per) {
  if (per == alongPer_)
    return;
  alongPer_ = per;
  along_.resize(static_cast<std::size_t>(per * kPieces));
  for (int k = 0; k < per * kPieces; ++k) {
    along_[static_cast<std::size_t>(k)] = kInset + (1 - 2 * kInset) *
                                                       (static_cast<float>(k) + 0.5f) /
                                                       static_cast<float>(per * kPieces);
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
