/*
 * Measures how the colour changes across a segment from two strips of pixels, one on each side,
 * split into pieces along its length. stripStep sums each piece's colours and turns the per-piece
 * differences into a step with its consistency, and the per-piece variance ratios into a texture
 * score with its consistency. stepsAcross then applies the thresholds to those four numbers.
 */
#include "platform/vision/StripStep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/vision/ColourSums.h"
#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

constexpr int kMostPieces = 16;
constexpr float kPieceLength = 6;
constexpr float kEnds = 0.06f;
// Least mean step (summed over the channels), and how many standard errors of the pieces'
// steps it must stand out by.
constexpr float kLeastStep = 10;
constexpr float kConsistent = 3;
// Textured over smooth: the ratio of the strips' standard deviations.
constexpr float kTextured = 2;
// Noise of a few levels, added to both strips' variance before their ratio is taken.
constexpr float kNoiseVariance = 12;

}  // namespace

StripStep stripStep(const cv::Mat& bgr, cv::Point2f a, cv::Point2f b, cv::Point2f inwards,
                    int nearest, int farthest) {
  // 6% is left out at each end, so pixels near the corners, where other sides meet, do not enter
  // the strips. Example: a length of 100 gives a span of 88, pieces = clamp(14, 3, 16) = 14, and
  // per = 6 points each.
  const float span = length(b - a) * (1 - 2 * kEnds);
  const int pieces = std::clamp(static_cast<int>(span / kPieceLength), 3, kMostPieces);
  const int per = std::max(2, static_cast<int>(span / static_cast<float>(pieces)));
  // With the default 2 to 4 this is (4 − 2) / 3 = 0, raised to 1, so rows 2, 3 and 4 are all
  // sampled.
  const int rowStep = std::max(1, (farthest - nearest) / 3);
  const cv::Size size(bgr.cols, bgr.rows);
  std::array<ColourSums, kMostPieces> inner, outer;
  for (int j = 0; j < pieces; ++j) {
    for (int i = 0; i < per; ++i) {
      const float t = kEnds + (1 - 2 * kEnds) * (static_cast<float>(j * per + i) + 0.5f) /
                                  static_cast<float>(pieces * per);
      const cv::Point2f p = a + (b - a) * t;
      for (int r = nearest; r <= farthest; r += rowStep) {
        inner[j].add(bgr.at<cv::Vec3b>(nearestPixel(p + inwards * static_cast<float>(r), size)));
        outer[j].add(bgr.at<cv::Vec3b>(nearestPixel(p - inwards * static_cast<float>(r), size)));
      }
    }
  }
  const float n = static_cast<float>(pieces);
  cv::Vec3f mean(0, 0, 0), squares(0, 0, 0);
  float texture = 0, textureSquares = 0;
  for (int j = 0; j < pieces; ++j) {
    const cv::Vec3f d = inner[j].mean() - outer[j].mean();
    mean += d;
    squares += d.mul(d);
    // Half the log of the variance ratio is the log of the ratio of the standard deviations. The
    // added noise keeps two flat strips near zero.
    const float t = 0.5f * std::log((inner[j].variance() + kNoiseVariance) /
                                    (outer[j].variance() + kNoiseVariance));
    texture += t;
    textureSquares += t * t;
  }
  mean *= 1 / n;
  texture /= n;
  StripStep result;
  float spread = 0;
  for (int c = 0; c < 3; ++c) {
    result.step += std::abs(mean[c]);
    spread += std::max(0.0f, squares[c] / n - mean[c] * mean[c]);
  }
  // The spread is each channel's variance of the piece steps, summed. Its square root over n is
  // the standard error, and the +1 keeps a perfectly even step finite.
  result.consistency = result.step / (std::sqrt(spread / n) + 1);
  result.texture = texture;
  const float textureSpread = std::max(0.0f, textureSquares / n - texture * texture);
  result.textureConsistency = std::abs(texture) / (std::sqrt(textureSpread / n) + 0.05f);
  return result;
}

// Either a mean step of at least 10 that stands out by 3 standard errors, or one strip's deviation
// at least twice the other's, consistently so.
bool stepsAcross(const StripStep& s) {
  return (s.step >= kLeastStep && s.consistency >= kConsistent) ||
         (std::abs(s.texture) >= std::log(kTextured) && s.textureConsistency >= kConsistent);
}

}  // namespace platform::vision
