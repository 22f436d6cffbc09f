/*
 * Scores an outline after it has been moved onto its document's outer edges. cuesOf measures the
 * whole shape (rank, area, aspect, growth from the found outline) and each side (edge share, strip
 * consistency, colour step, texture, stroke). It folds the per-side values into sorted summaries.
 * cueValues lays the cues out in the fixed order the boosted trees index. documentScore adds every
 * tree's leaf to kScoreStart to give log-odds.
 */
#include "platform/vision/OutlineCues.h"

#include <algorithm>
#include <cmath>

#include "platform/vision/BarEdges.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/SideEvidence.h"
#include "platform/vision/StripStep.h"

namespace platform::vision {

namespace {

constexpr float kCardAspect = 0.66f;
constexpr float kMostConsistency = 20;
constexpr float kMostStep = 100;
// A texture ratio this far from even makes its consistency count.
constexpr float kTextureCounts = 0.35f;

std::array<float, 4> sorted(std::array<float, 4> v) {
  std::sort(v.begin(), v.end());
  return v;
}

float mean(const std::array<float, 4>& v) {
  return (v[0] + v[1] + v[2] + v[3]) / 4;
}

}  // namespace

OutlineCues cuesOf(const ColourGradient& gradient, const cv::Mat& bgr, float threshold,
                   const std::array<cv::Point2f, 4>& found, const std::array<cv::Point2f, 4>& moved,
                   float rank) {
  OutlineCues cues;
  const auto& c = moved;
  const float area = areaOf(c);
  // The floor keeps the log finite, about -20.7 at worst, so a zero rank still compares against
  // tree thresholds.
  cues.rank = std::log(std::max(rank, 1e-9f));
  // A floor of 1 keeps the log finite for a degenerate outline; an outline of 9600 pixels in a
  // 160×120 frame gives log 0.5, about -0.69.
  cues.area = std::log(std::max(area, 1.0f) / static_cast<float>(bgr.cols * bgr.rows));
  cues.likeness = documentLikeness(aspectOf(c));
  cues.aspectOff = std::abs(aspectOf(c) - kCardAspect);
  // Zero when moving left the area unchanged, positive when it grew.
  cues.growth = std::log(std::max(area, 1.0f) / std::max(areaOf(found), 1.0f));
  std::array<float, 4> edges, strips, steps;
  const cv::Point2f middle = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f a = c[k], b = c[(k + 1) % 4];
    const cv::Point2f inwards = inwardNormal(a, b, middle);
    edges[k] = sideEvidence(gradient, bgr, a, b, threshold);
    const StripStep strip = stripStep(bgr, a, b, inwards);
    // Texture consistency only competes with plain consistency when the texture ratio is clearly
    // uneven; otherwise it counts as 0.
    const float texture = std::abs(strip.texture) > kTextureCounts ? strip.textureConsistency : 0;
    strips[k] = std::min(kMostConsistency, std::max(strip.consistency, texture));
    steps[k] = std::min(kMostStep, strip.step);
    cues.texture = std::max(cues.texture, std::abs(strip.texture));
    // The shorter of the two sides beside this one bounds how wide a stroke along it can be.
    const float across = std::min(length(c[(k + 2) % 4] - b), length(c[(k + 3) % 4] - a));
    cues.stroke = std::max(cues.stroke, barShare(bgr, a, b, inwards, strokeReach(across)));
  }
  // Sorting drops which side a value came from, so a rotated outline gets the same cues.
  const auto e = sorted(edges), s = sorted(strips), t = sorted(steps);
  cues.weakestEdge = e[0];
  cues.secondEdge = e[1];
  cues.meanEdge = mean(e);
  cues.weakestStrip = s[0];
  cues.secondStrip = s[1];
  cues.meanStrip = mean(s);
  cues.smallestStep = t[0];
  cues.secondStep = t[1];
  return cues;
}

std::array<float, kCueCount> cueValues(const OutlineCues& c) {
  return {c.rank,         c.area,       c.likeness,     c.aspectOff,   c.weakestEdge,
          c.secondEdge,   c.meanEdge,   c.weakestStrip, c.secondStrip, c.meanStrip,
          c.smallestStep, c.secondStep, c.texture,      c.stroke,      c.growth};
}

float documentScore(const OutlineCues& cues) {
  const auto values = cueValues(cues);
  float score = kScoreStart;
  // Each tree reads cues by index, so cueValues' order must match the order the trees were fitted
  // on.
  for (const ScoreTree& tree : kScoreTrees)
    score += tree.value(values);
  return score;
}

}  // namespace platform::vision
