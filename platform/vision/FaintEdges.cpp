#include "platform/vision/FaintEdges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vision/ColourSums.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

// Rows parallel to the side are taken in this many pieces, and a step is judged between the
// means of this many rows either side of it.
constexpr int kPieces = 6;
constexpr int kRows = 3;
// A step between two groups of pixels: a change of mean colour of at least kStep (summed over
// the channels) that stands kSignificance standard errors out of their spread, or one group's
// standard deviation kTexture times the other's (plus noise of kTextureNoise levels).
constexpr float kStep = 10;
constexpr float kSignificance = 8;
constexpr float kTexture = 2.5f;
constexpr float kTextureNoise = 4;
// Shares of the moved side's pieces, and of the pieces along the sides beside it, that step.
constexpr float kStepShare = 0.75f;
constexpr float kRunShare = 0.6f;
// How far a side may move, as a share of the sides beside it; rows leave out this share of their
// length at either end (rounded corners).
constexpr float kFarthest = 0.45f;
constexpr float kInset = 0.08f;
constexpr float kRowSpacing = 2;

// Whether the mean colours of a and b differ by a step that stands out of their spread, or one
// is smooth and the other textured.
bool differs(const ColourSums& a, const ColourSums& b) {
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

const cv::Vec3b& pixelAt(const cv::Mat& bgr, cv::Point2f p) {
  return bgr.at<cv::Vec3b>(nearestPixel(p, bgr.size()));
}

// The pieces of the row from p to q, its ends left out, from every other pixel of it.
void rowPieces(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q, ColourSums* out) {
  const int samples =
      std::max(kPieces * 2, static_cast<int>(length(q - p) * (1 - 2 * kInset) / kRowSpacing));
  const int per = samples / kPieces;
  for (int j = 0; j < kPieces; ++j) {
    out[j] = ColourSums{};
    for (int i = 0; i < per; ++i) {
      const float t = kInset + (1 - 2 * kInset) * (static_cast<float>(j * per + i) + 0.5f) /
                                   static_cast<float>(per * kPieces);
      out[j].add(pixelAt(bgr, p + (q - p) * t));
    }
  }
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
    passed += differs(one, other) ? 1 : 0;
  }
  return static_cast<float>(passed) >= kRunShare * static_cast<float>(pieces);
}

}  // namespace

bool extendToFaintEdges(const cv::Mat& bgr, std::array<cv::Point2f, 4>& corners) {
  bool moved = false;
  std::vector<ColourSums> rows;
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f p = corners[k], q = corners[(k + 1) % 4];
    const cv::Point2f before = corners[(k + 3) % 4], after = corners[(k + 2) % 4];
    const cv::Point2f u = unit(p - before), v = unit(q - after);
    const int farthest =
        static_cast<int>(kFarthest * std::min(length(p - before), length(q - after)));
    if (farthest < 2 * kRows + 2)
      continue;
    const int first = -kRows;
    const int count = farthest + kRows + 1 - first + 1;
    rows.resize(static_cast<std::size_t>(count * kPieces));
    for (int s = first; s < first + count; ++s) {
      const float d = static_cast<float>(s);
      rowPieces(bgr, p + u * d, q + v * d, &rows[static_cast<std::size_t>((s - first) * kPieces)]);
    }
    auto row = [&](int s, int j) -> const ColourSums& {
      return rows[static_cast<std::size_t>((s - first) * kPieces + j)];
    };
    int best = 0;
    for (int s = kRows + 2; s <= farthest; ++s) {
      int stepping = 0;
      for (int j = 0; j < kPieces; ++j) {
        ColourSums in, out;
        for (int r = 1; r <= kRows; ++r) {
          in.add(row(s - r, j));
          out.add(row(s + r, j));
        }
        stepping += differs(in, out) ? 1 : 0;
      }
      if (static_cast<float>(stepping) < kStepShare * static_cast<float>(kPieces))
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
