#include "platform/vision/FaintEdges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vision/ColourSums.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/RowProfile.h"

namespace platform::vision {

namespace {

// Shares of the moved side's pieces, and of the pieces along the sides beside it, that step.
constexpr float kStepShare = 0.75f;
constexpr float kRunShare = 0.6f;
// How far a side may move, as a share of the sides beside it.
constexpr float kFarthest = 0.45f;

const cv::Vec3b& pixelAt(const cv::Mat& bgr, cv::Point2f p) {
  return bgr.at<cv::Vec3b>(nearestPixel(p, bgr.size()));
}

// Whether the line from `from` along `along`, for positions a … b, has a step in colour across
// it on most of its length.
bool stepsAlong(const cv::Mat& bgr, cv::Point2f from, cv::Point2f along, float a, float b) {
  const cv::Point2f normal(-along.y, along.x);
  const int samples = std::max(2, static_cast<int>(b - a));
  const int pieces = std::max(1, samples / 6);
  const int per = samples / pieces;
  int passed = 0;
  for (int j = 0; j < pieces; ++j) {
    ColourSums one, other;
    for (int i = 0; i < per; ++i) {
      const cv::Point2f p = from + along * (a + static_cast<float>(j * per + i) + 0.5f);
      for (int r = 2; r <= 4; ++r) {
        one.add(pixelAt(bgr, p + normal * static_cast<float>(r)));
        other.add(pixelAt(bgr, p - normal * static_cast<float>(r)));
      }
    }
    passed += coloursDiffer(one, other) ? 1 : 0;
  }
  return static_cast<float>(passed) >= kRunShare * static_cast<float>(pieces);
}

// The rows' buffers, kept between calls on each thread.
RowProfile& rowsOfThisThread() {
  thread_local RowProfile profile;
  return profile;
}

}  // namespace

bool extendToFaintEdges(const cv::Mat& bgr, std::array<cv::Point2f, 4>& corners) {
  constexpr int kRows = RowProfile::kRows;
  bool moved = false;
  RowProfile& profile = rowsOfThisThread();
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f p = corners[k], q = corners[(k + 1) % 4];
    const cv::Point2f before = corners[(k + 3) % 4], after = corners[(k + 2) % 4];
    const cv::Point2f u = unit(p - before), v = unit(q - after);
    const int farthest =
        static_cast<int>(kFarthest * std::min(length(p - before), length(q - after)));
    if (farthest < 2 * kRows + 2)
      continue;
    // From kRows inside the side, so that a step just past it can be judged.
    profile.take(bgr, p - u * kRows, q - v * kRows, u, v, farthest + 2 * kRows + 1);
    int best = 0;
    for (int s = kRows + 2; s <= farthest; ++s) {
      if (static_cast<float>(profile.stepping(s + kRows)) <
          kStepShare * static_cast<float>(RowProfile::kPieces))
        continue;
      const float at = static_cast<float>(s) - 0.5f;
      if (!stepsAlong(bgr, p, u, 2, at - 1) || !stepsAlong(bgr, q, v, 2, at - 1))
        continue;
      best = s;
    }
    if (best == 0)
      continue;
    std::array<cv::Point2f, 4> grown = corners;
    const float d = static_cast<float>(best) - 0.5f;
    grown[k] = p + u * d;
    grown[(k + 1) % 4] = q + v * d;
    if (documentLikeness(aspectOf(grown)) >= documentLikeness(aspectOf(corners))) {
      corners = grown;
      moved = true;
    }
  }
  return moved;
}

}  // namespace platform::vision
