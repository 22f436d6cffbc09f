#include "platform/vision/OuterEdges.h"

#include <algorithm>

#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/SideEvidence.h"

namespace platform::vision {

namespace {

// How far a side may move, as a share of the sides beside it.
constexpr float kFarthest = 0.25f;
// Shares of edge a moved side and the stretches added to the sides beside it must keep.
constexpr float kSideShare = 0.75f;
constexpr float kRunShare = 0.6f;
constexpr int kLeastMove = 2;
constexpr int kJudgedRun = 10;
constexpr int kCornerReach = 2;
constexpr int kGlance = 16;
constexpr float kGlanceMargin = 0.2f;

}  // namespace

void moveToOuterEdges(const ColourGradient& gradient, const cv::Mat& bgr, float threshold,
                      std::array<cv::Point2f, 4>& corners) {
  const bool band = !documentShaped(corners);
  for (std::size_t k = 0; k < 4; ++k) {
    // Side k runs from p to q; the sides beside it come in from `before` and leave to `after`.
    const cv::Point2f p = corners[k], q = corners[(k + 1) % 4];
    const cv::Point2f before = corners[(k + 3) % 4], after = corners[(k + 2) % 4];
    const cv::Point2f u = unit(p - before), v = unit(q - after);
    // A header band alone may grow into its whole card, as long as a document across the band.
    const float beside = kFarthest * std::min(length(p - before), length(q - after));
    const int farthest =
        static_cast<int>(band ? std::max(beside, length(q - p) / kDocumentAspectFrom) : beside);
    // The outermost run of positions on an edge, other than the one the side starts on; the
    // side goes where that run's edge is clearest.
    int best = 0;
    float bestShare = 0;
    bool inRun = true;
    int onP = 0, onQ = 0;  // positions past the corners on the sides beside this one
    for (int s = kLeastMove; s <= farthest; ++s) {
      const cv::Point2f p2 = p + u * static_cast<float>(s), q2 = q + v * static_cast<float>(s);
      // The first pixels past a corner say little: the corner's own edges cross there.
      if (s > kCornerReach) {
        onP += edgeAt(gradient, bgr, p2, u, threshold) ? 1 : 0;
        onQ += edgeAt(gradient, bgr, q2, v, threshold) ? 1 : 0;
      }
      const float judged = kRunShare * static_cast<float>(s - kCornerReach);
      if (s >= kJudgedRun && (static_cast<float>(std::min(onP, onQ)) < judged))
        break;
      // Most positions are far off any edge: a few points tell.
      float share = edgeShare(gradient, bgr, p2, q2, threshold, kGlance);
      if (share >= kSideShare - kGlanceMargin)
        share = edgeShare(gradient, bgr, p2, q2, threshold);
      if (share < kSideShare) {
        inRun = false;
        continue;
      }
      if (inRun && best == 0)
        continue;
      if (!inRun) {
        inRun = true;
        bestShare = 0;
      }
      if (share > bestShare) {
        bestShare = share;
        best = s;
      }
    }
    if (best == 0)
      continue;
    // Each end placed on its own, a pixel or two either way.
    const float at = static_cast<float>(best);
    const ClearestSegment side =
        clearestSegment(gradient, bgr, p + u * at, u, q + v * at, v, 2, 1, threshold);
    std::array<cv::Point2f, 4> moved = corners;
    moved[k] = side.a;
    moved[(k + 1) % 4] = side.b;
    if (documentLikeness(aspectOf(moved)) >= documentLikeness(aspectOf(corners)))
      corners = moved;
  }
}

}  // namespace platform::vision
