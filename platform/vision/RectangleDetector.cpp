#include "platform/vision/RectangleDetector.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "platform/vision/OutlineRefinement.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/SideEvidence.h"

namespace platform::vision {

namespace {

// Sobel magnitude of a step of about 11 levels in one channel: low enough for a light card on
// pale paper or a dark one on a dark table once shrunk (which quietens noise), while texture
// that passes it is sorted out by the lines' strength and the sides' evidence.
constexpr float kEdgeThreshold = 45;
// Sides are checked at a lower threshold than lines are grown from: a card's side that is
// strong along its header band and faint along the body still lies on one line.
constexpr float kEvidenceThreshold = 30;
// Every side of an outline must lie on edges for at least this share of its length.
constexpr float kWeakestSide = 0.75f;
// Line segments must span at least this share of every side before the pixels are looked at.
constexpr float kLeastSpanned = 0.4f;
// How far past a corner (in working pixels) a side counts as running on.
constexpr float kRunOnFrom = 3;
constexpr float kRunOnTo = 24;

// Corners in the order top left, top right, bottom right, bottom left (clockwise on screen).
std::array<cv::Point2f, 4> ordered(std::array<cv::Point2f, 4> p) {
  const cv::Point2f centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
  std::sort(p.begin(), p.end(), [&](cv::Point2f a, cv::Point2f b) {
    return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
  });
  // After sorting by angle the points run clockwise on screen starting near the left; start at
  // the one with the smallest x + y.
  std::size_t first = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    if (p[i].x + p[i].y < p[first].x + p[first].y)
      first = i;
  }
  std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(first), p.end());
  return p;
}

bool isConvex(const std::array<cv::Point2f, 4>& p) {
  float sign = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const float c = cross(p[(i + 1) % 4] - p[i], p[(i + 2) % 4] - p[(i + 1) % 4]);
    if (std::abs(c) < 1e-3f)
      return false;
    if (sign == 0)
      sign = c;
    if ((c > 0) != (sign > 0))
      return false;
  }
  return true;
}

float polygonOverlap(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
  std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
  const float shared = cv::intersectConvexConvex(pa, pb, common, true);
  const float smaller = static_cast<float>(std::min(cv::contourArea(pa), cv::contourArea(pb)));
  return smaller > 0 ? shared / smaller : 0;
}

// Documents (ID-1 cards 0.63 short over long, passport pages 0.70), seen at a slant.
constexpr float kDocumentAspectFrom = 0.52f;
constexpr float kDocumentAspectTo = 0.82f;

// A preference, not a limit: outlines of a document's shape rank first, so that a header band
// alone, or a card together with a strip of the table beside it, loses to the card.
float documentLikeness(float aspect) {
  const float off = std::max({0.0f, kDocumentAspectFrom - aspect, aspect - kDocumentAspectTo});
  return std::max(0.2f, 1 - off * 4);
}

bool nearRightAngles(const std::array<cv::Point2f, 4>& corners, float tolerance) {
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f u = corners[(k + 1) % 4] - corners[k];
    const cv::Point2f v = corners[(k + 3) % 4] - corners[k];
    const float angle = std::acos(std::clamp(u.dot(v) / (length(u) * length(v)), -1.0f, 1.0f));
    if (std::abs(angle * 180 / static_cast<float>(CV_PI) - 90) > tolerance)
      return false;
  }
  return true;
}

}  // namespace

// A side runs on past a corner when its line's segments do, or, for lines too faint or broken
// to have grown far (seams between tiles, print), when the image's edges do.
bool RectangleDetector::runsOn(const EdgeLine& line, cv::Point2f corner,
                               cv::Point2f outwards) const {
  const cv::Point2f from = corner + outwards * kRunOnFrom;
  const cv::Point2f to = corner + outwards * kRunOnTo;
  return line.covered(from, to) > 0.3f ||
         edgeShare(gradient_, small_, from, to, kEvidenceThreshold) > 0.7f;
}

// Corners where both sides run on past each other: lines crossing rather than a corner.
int RectangleDetector::crossings(const std::array<const EdgeLine*, 4>& sides,
                                 const std::array<cv::Point2f, 4>& c) const {
  int count = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    // Side k runs from c[k] to c[k+1]; corner k+1 joins it to side k+1.
    const cv::Point2f corner = c[(k + 1) % 4];
    const cv::Point2f along = unit(corner - c[k]);
    const cv::Point2f next = unit(c[(k + 2) % 4] - corner);
    if (runsOn(*sides[k], corner, along) && runsOn(*sides[(k + 1) % 4], corner, -next))
      ++count;
  }
  return count;
}

RectangleDetector& RectangleDetector::forThisThread() {
  thread_local RectangleDetector detector;
  return detector;
}

std::vector<Quadrilateral> RectangleDetector::detect(const cv::Mat& bgra,
                                                     const RectangleCriteria& criteria) {
  std::vector<Quadrilateral> found;
  if (bgra.empty() || bgra.type() != CV_8UC4 || std::min(bgra.cols, bgra.rows) < 16)
    return found;

  const int longSide = std::max(bgra.cols, bgra.rows);
  const int factor =
      std::clamp((longSide + kWorkingSide / 2) / kWorkingSide, 1, BoxShrink::kLargestFactor);
  shrink_.shrink(bgra, factor, small_);
  gradient_.compute(small_);
  collectCandidates(criteria);

  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
  const std::size_t limit = criteria.maximumObservations > 0
                                ? static_cast<std::size_t>(criteria.maximumObservations)
                                : candidates_.size();
  for (const Candidate& candidate : candidates_) {
    if (found.size() >= limit)
      break;
    const bool overlaps = std::any_of(found.begin(), found.end(), [&](const Quadrilateral& kept) {
      return polygonOverlap(kept.corners, candidate.quad.corners) > 0.3f;
    });
    if (!overlaps)
      found.push_back(candidate.quad);
  }
  const float scale = static_cast<float>(factor);
  for (Quadrilateral& quad : found) {
    // Working pixel x covers full-size pixels factor·x … factor·x + factor - 1.
    for (auto& corner : quad.corners)
      corner = (corner + cv::Point2f(0.5f, 0.5f)) * scale - cv::Point2f(0.5f, 0.5f);
    if (factor > 1)
      refineOutline(bgra, scale + 2, quad.corners);
  }
  return found;
}

void RectangleDetector::collectCandidates(const RectangleCriteria& criteria) {
  candidates_.clear();
  const float width = static_cast<float>(small_.cols);
  const float height = static_cast<float>(small_.rows);
  const float minimumLong = std::max(8.0f, criteria.minimumSize * std::min(width, height));
  const float minimumAspect = std::max(0.0f, criteria.minimumAspectRatio);
  const float maximumAspect = std::min(1.0f, criteria.maximumAspectRatio);
  EdgeLineFinder::Settings settings;
  settings.threshold = kEdgeThreshold;
  settings.mostLines = 40;
  settings.leastSupport = std::max(8.0f, minimumLong * std::max(0.15f, minimumAspect) * 0.5f);
  const std::vector<EdgeLine>& lines = lineFinder_.find(gradient_, settings);

  pairs_.clear();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(lines.size()); ++j) {
      const EdgeLine& a = lines[i];
      const EdgeLine& b = lines[j];
      if (angleBetween(a.direction, b.direction) > 30 || a.distanceTo(b.point) < 8)
        continue;
      // Opposite sides of a card seen at a slant can lean up to 30° towards each other; they
      // face each other along most of the shorter one.
      const float aFrom = a.stretches.front().from, aTo = a.stretches.back().to;
      const float bFrom = a.at(b.point + b.direction * b.stretches.front().from);
      const float bTo = a.at(b.point + b.direction * b.stretches.back().to);
      const float facing =
          std::min(aTo, std::max(bFrom, bTo)) - std::max(aFrom, std::min(bFrom, bTo));
      if (facing < 0.5f * std::min(aTo - aFrom, std::abs(bTo - bFrom)))
        continue;
      pairs_.emplace_back(i, j);
    }
  }
  const float margin = 3;
  for (std::size_t p = 0; p < pairs_.size(); ++p) {
    const EdgeLine& a1 = lines[static_cast<std::size_t>(pairs_[p].first)];
    const EdgeLine& a2 = lines[static_cast<std::size_t>(pairs_[p].second)];
    for (std::size_t q = p + 1; q < pairs_.size(); ++q) {
      const EdgeLine& b1 = lines[static_cast<std::size_t>(pairs_[q].first)];
      const EdgeLine& b2 = lines[static_cast<std::size_t>(pairs_[q].second)];
      if (angleBetween(a1.direction, b1.direction) < 90 - criteria.quadratureTolerance)
        continue;
      // Around the outline: a1 from c0 to c1, b2 to c2, a2 to c3, b1 back to c0.
      std::array<cv::Point2f, 4> c;
      if (!intersect(a1.point, a1.direction, b1.point, b1.direction, c[0]) ||
          !intersect(a1.point, a1.direction, b2.point, b2.direction, c[1]) ||
          !intersect(a2.point, a2.direction, b2.point, b2.direction, c[2]) ||
          !intersect(a2.point, a2.direction, b1.point, b1.direction, c[3])) {
        continue;
      }
      bool inside = true;
      for (const auto& corner : c) {
        inside = inside && corner.x > -margin && corner.y > -margin && corner.x < width + margin &&
                 corner.y < height + margin;
      }
      if (!inside || !isConvex(c))
        continue;
      const std::array<const EdgeLine*, 4> sides{&a1, &b2, &a2, &b1};
      bool spanned = true;
      for (std::size_t k = 0; k < 4 && spanned; ++k)
        spanned = sides[k]->covered(c[k], c[(k + 1) % 4]) >= kLeastSpanned;
      if (!spanned || crossings(sides, c) >= 2)
        continue;
      const auto corners = ordered(c);
      // Top, right, bottom, left.
      std::array<float, 4> sideLengths;
      for (std::size_t k = 0; k < 4; ++k)
        sideLengths[k] = length(corners[(k + 1) % 4] - corners[k]);
      const float across = (sideLengths[0] + sideLengths[2]) / 2;
      const float down = (sideLengths[3] + sideLengths[1]) / 2;
      const float longer = std::max(across, down);
      const float aspect = std::min(across, down) / longer;
      if (longer < minimumLong || aspect < minimumAspect || aspect > maximumAspect ||
          !nearRightAngles(corners, criteria.quadratureTolerance)) {
        continue;
      }
      float covered = 0;
      float weakest = 1;
      float allSides = 1;
      for (std::size_t k = 0; k < 4 && weakest >= kWeakestSide; ++k) {
        const float share =
            sideEvidence(gradient_, small_, corners[k], corners[(k + 1) % 4], kEvidenceThreshold);
        weakest = std::min(weakest, share);
        allSides *= share;
        covered += share * sideLengths[k];
      }
      if (weakest < kWeakestSide)
        continue;
      const float confidence =
          covered / (sideLengths[0] + sideLengths[1] + sideLengths[2] + sideLengths[3]);
      if (confidence < criteria.minimumConfidence)
        continue;
      const float area = std::abs(cross(corners[2] - corners[0], corners[3] - corners[1])) / 2;
      // Larger outlines first, but one that runs on past the document along clutter pays for
      // its sides' missing stretches more than it gains in area.
      candidates_.push_back(
          {area * allSides * documentLikeness(aspect), Quadrilateral{corners, confidence}});
    }
  }
}

}  // namespace platform::vision
