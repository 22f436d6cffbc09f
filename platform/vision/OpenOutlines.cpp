#include <algorithm>
#include <cmath>

#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/RectangleDetector.h"
#include "platform/vision/RectangleSettings.h"
#include "platform/vision/SideEvidence.h"

// Outlines that no grown line closes: three clear sides and a faint fourth.
namespace platform::vision {

using namespace rectangles;

namespace {

// The two sides beside such an open side may have gaps this long (working pixels), and the open
// side is looked for this far either way from where they stop.
constexpr float kOpenGap = 10;
constexpr int kOpenSearch = 4;
// Where the open side lies is first judged from a few points along it.
constexpr int kOpenGlance = 16;
constexpr float kOpenGlanceMargin = 0.15f;
constexpr float kOnOpenSide = 2;

// How far along `line` its stretches reach from position `from` in the direction `sign`,
// bridging gaps of up to `gap`.
float reachAlong(const EdgeLine& line, float from, float sign, float gap) {
  float reach = from;
  const auto& stretches = line.stretches;
  const std::size_t n = stretches.size();
  for (std::size_t i = 0; i < n; ++i) {
    const EdgeLine::Stretch& s = stretches[sign > 0 ? i : n - 1 - i];
    const float nearEnd = sign > 0 ? s.from : -s.to;
    const float farEnd = sign > 0 ? s.to : -s.from;
    if (farEnd <= sign * reach)
      continue;
    if (nearEnd > sign * reach + gap)
      break;
    reach = sign * farEnd;
  }
  return reach;
}

}  // namespace

// A document's side ends at its corners: at either end of an open side, neither it nor the
// side it meets may run on.
bool RectangleDetector::runsOnPastOpenSide(const std::array<const EdgeLine*, 4>& sides,
                                           const std::array<cv::Point2f, 4>& c,
                                           std::size_t open) const {
  const cv::Point2f from = c[open], to = c[(open + 1) % 4];
  const cv::Point2f along = unit(to - from);
  const EdgeLine& before = *sides[(open + 3) % 4];
  const EdgeLine& after = *sides[(open + 1) % 4];
  return runsOn(*sides[open], to, along) || runsOn(*sides[open], from, -along) ||
         runsOn(before, from, unit(from - c[(open + 3) % 4])) ||
         runsOn(after, to, unit(to - c[(open + 2) % 4]));
}

void RectangleDetector::closeOpenOutlines(const std::vector<EdgeLine>& lines,
                                          const RectangleCriteria& criteria) {
  const float minimumLong =
      std::max(8.0f, criteria.minimumSize * static_cast<float>(std::min(small_.cols, small_.rows)));
  // Square enough: the angle to a side of the pair is within the tolerance of a right angle.
  const float mostCosine = cosineOf(90 - criteria.quadratureTolerance);
  for (const auto& [first, second] : pairs_) {
    const EdgeLine& a1 = lines[static_cast<std::size_t>(first)];
    const EdgeLine& a2 = lines[static_cast<std::size_t>(second)];
    const float same = a1.direction.dot(a2.direction) < 0 ? -1.0f : 1.0f;
    for (const EdgeLine& b : lines) {
      if (cosineBetween(a1.direction, b.direction) > mostCosine ||
          cosineBetween(a2.direction, b.direction) > mostCosine) {
        continue;
      }
      cv::Point2f c0, c3;
      if (!intersect(a1.point, a1.direction, b.point, b.direction, c0) ||
          !intersect(a2.point, a2.direction, b.point, b.direction, c3) ||
          b.covered(c0, c3) < kLeastSpanned) {
        continue;
      }
      for (const float sign : {1.0f, -1.0f}) {
        const float from1 = a1.at(c0), from2 = a2.at(c3);
        const float to1 = reachAlong(a1, from1, sign, kOpenGap);
        const float to2 = reachAlong(a2, from2, sign * same, kOpenGap);
        const float depth = std::max(std::abs(to1 - from1), std::abs(to2 - from2));
        if (depth < 0.5f * minimumLong)
          continue;
        // The open end: where the longer of the two sides stops, across the outline as b is.
        const cv::Point2f far = std::abs(to1 - from1) >= std::abs(to2 - from2)
                                    ? a1.point + a1.direction * to1
                                    : a2.point + a2.direction * to2;
        cv::Point2f c1, c2;
        if (!intersect(a1.point, a1.direction, far, b.direction, c1) ||
            !intersect(a2.point, a2.direction, far, b.direction, c2)) {
          continue;
        }
        const std::array<cv::Point2f, 4> c{c0, c1, c2, c3};
        if (!isConvex(c) || !nearRightAngles(c, criteria.quadratureTolerance))
          continue;
        const float across = (length(c1 - c0) + length(c2 - c3)) / 2;
        const float aspect = std::min(across, length(c3 - c0)) / std::max(across, length(c3 - c0));
        if (documentLikeness(aspect) < 0.8f ||
            sideEvidence(gradient_, small_, c0, c3, kEvidenceThreshold * contrast_) <
                kWeakestSide) {
          continue;
        }
        closeAt(c, a1, a2, b, lines, criteria);
      }
    }
  }
}

// Places the open side c1–c2 where low-threshold edges cover most of it, then weighs the outline.
void RectangleDetector::closeAt(std::array<cv::Point2f, 4> c, const EdgeLine& a1,
                                const EdgeLine& a2, const EdgeLine& b,
                                const std::vector<EdgeLine>& lines,
                                const RectangleCriteria& criteria) {
  const ClearestSegment open =
      clearestSegment(gradient_, small_, c[1], unit(c[1] - c[0]), c[2], unit(c[2] - c[3]),
                      kOpenSearch, 2, kFaintThreshold * contrast_, kOpenGlance);
  const cv::Point2f best1 = open.a, best2 = open.b;
  if (open.share < kFaintSide - kOpenGlanceMargin ||
      edgeShare(gradient_, small_, best1, best2, kFaintThreshold * contrast_) < kFaintSide) {
    return;
  }
  c[1] = best1;
  c[2] = best2;
  // A line that follows the open side tells better than the pixels whether it runs on.
  EdgeLine side;
  side.point = best1;
  side.direction = unit(best2 - best1);
  const EdgeLine* follows = &side;
  float mostCovered = 0;
  for (const EdgeLine& line : lines) {
    const float covered = line.covered(best1, best2);
    if (line.distanceTo(best1) <= kOnOpenSide && line.distanceTo(best2) <= kOnOpenSide &&
        covered > mostCovered) {
      mostCovered = covered;
      follows = &line;
    }
  }
  consider(c, {&a1, follows, &a2, &b}, criteria, 1);
}

}  // namespace platform::vision
