#include "platform/vision/RectangleDetector.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "platform/vision/BandToCard.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/OuterEdges.h"
#include "platform/vision/OutlineRefinement.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/SideEvidence.h"

namespace platform::vision {

namespace {

// On a frame whose edges are all faint (a pale card on pale paper, defocus) every threshold is
// lowered with the magnitude that this share of its pixels stays below, down to this factor.
constexpr float kBusyShare = 0.9f;
constexpr float kPlainFrame = 80;
constexpr float kLeastContrast = 0.5f;
// Sobel magnitude of a step of about 11 levels in one channel: low enough for a light card on
// pale paper or a dark one on a dark table once shrunk (which quietens noise), while texture
// that passes it is sorted out by the lines' strength and the sides' evidence.
constexpr float kEdgeThreshold = 45;
// Sides are checked at a lower threshold than lines are grown from: a card's side that is
// strong along its header band and faint along the body still lies on one line.
constexpr float kEvidenceThreshold = 30;
// Every side of an outline must lie on edges for at least this share of its length.
constexpr float kWeakestSide = 0.75f;
// A side that no grown line follows (too faint, or broken up by the surface's texture) may close
// an outline whose other three sides are clear (edges along this share of each), when edges at a
// low threshold cover this share of it.
constexpr float kFaintThreshold = 15;
constexpr float kFaintSide = 0.55f;
constexpr float kClearSide = 0.9f;
// The two sides beside such an open side may have gaps this long (working pixels), and the open
// side is looked for this far either way from where they stop.
constexpr float kOpenGap = 10;
constexpr int kOpenSearch = 4;
// Where the open side lies is first judged from a few points along it.
constexpr int kOpenGlance = 16;
constexpr float kOpenGlanceMargin = 0.15f;
constexpr float kOnOpenSide = 2;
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

// A side runs on past a corner when its line's segments do, or, for lines too faint or broken
// to have grown far (seams between tiles, print), when the image's edges do.
bool RectangleDetector::runsOn(const EdgeLine& line, cv::Point2f corner,
                               cv::Point2f outwards) const {
  const cv::Point2f from = corner + outwards * kRunOnFrom;
  const cv::Point2f to = corner + outwards * kRunOnTo;
  return line.covered(from, to) > 0.3f ||
         edgeShare(gradient_, small_, from, to, kEvidenceThreshold * contrast_) > 0.7f;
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
  contrast_ = std::clamp(gradient_.magnitudeBelow(kBusyShare) / kPlainFrame, kLeastContrast, 1.0f);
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
    // An outline not of a document's shape is most often a header band, whose card may be
    // faint against the surface.
    const bool band = documentLikeness(aspectOf(quad.corners)) < 1;
    moveToOuterEdges(gradient_, small_, (band ? kFaintThreshold : kEvidenceThreshold) * contrast_,
                     quad.corners);
    growBandIntoCard(small_, quad.corners);
    // Working pixel x covers full-size pixels factor·x … factor·x + factor - 1.
    for (auto& corner : quad.corners)
      corner = (corner + cv::Point2f(0.5f, 0.5f)) * scale - cv::Point2f(0.5f, 0.5f);
    if (factor > 1)
      refineOutline(bgra, scale + 2, quad.corners);
  }
  return found;
}

bool RectangleDetector::consider(const std::array<cv::Point2f, 4>& c,
                                 const std::array<const EdgeLine*, 4>& sides,
                                 const RectangleCriteria& criteria, int faintSide) {
  const float width = static_cast<float>(small_.cols);
  const float height = static_cast<float>(small_.rows);
  const float margin = 3;
  for (const auto& corner : c) {
    if (corner.x <= -margin || corner.y <= -margin || corner.x >= width + margin ||
        corner.y >= height + margin) {
      return false;
    }
  }
  if (!isConvex(c))
    return false;
  for (std::size_t k = 0; k < 4; ++k) {
    if (static_cast<int>(k) != faintSide &&
        sides[k]->covered(c[k], c[(k + 1) % 4]) < kLeastSpanned) {
      return false;
    }
  }
  if (crossings(sides, c) >= (faintSide >= 0 ? 1 : 2))
    return false;
  if (faintSide >= 0 && runsOnPastOpenSide(sides, c, static_cast<std::size_t>(faintSide)))
    return false;
  // Sides in the order of c: 0 and 2 face each other, so do 1 and 3.
  std::array<float, 4> sideLengths;
  for (std::size_t k = 0; k < 4; ++k)
    sideLengths[k] = length(c[(k + 1) % 4] - c[k]);
  const float across = (sideLengths[0] + sideLengths[2]) / 2;
  const float down = (sideLengths[3] + sideLengths[1]) / 2;
  const float longer = std::max(across, down);
  const float aspect = std::min(across, down) / longer;
  const float minimumLong = std::max(8.0f, criteria.minimumSize * std::min(width, height));
  if (longer < minimumLong || aspect < std::max(0.0f, criteria.minimumAspectRatio) ||
      aspect > std::min(1.0f, criteria.maximumAspectRatio) ||
      !nearRightAngles(c, criteria.quadratureTolerance)) {
    return false;
  }
  if (faintSide >= 0 && documentLikeness(aspect) < 1)
    return false;
  float covered = 0;
  float allSides = 1;
  for (std::size_t k = 0; k < 4; ++k) {
    const bool faint = static_cast<int>(k) == faintSide;
    const float share =
        faint
            ? edgeShare(gradient_, small_, c[k], c[(k + 1) % 4], kFaintThreshold * contrast_)
            : sideEvidence(gradient_, small_, c[k], c[(k + 1) % 4], kEvidenceThreshold * contrast_);
    const float least = faint ? kFaintSide : (faintSide >= 0 ? kClearSide : kWeakestSide);
    if (share < least)
      return false;
    allSides *= share;
    covered += share * sideLengths[k];
  }
  const float confidence =
      covered / (sideLengths[0] + sideLengths[1] + sideLengths[2] + sideLengths[3]);
  if (confidence < criteria.minimumConfidence)
    return false;
  const float area = std::abs(cross(c[2] - c[0], c[3] - c[1])) / 2;
  // Larger outlines first, but one that runs on past the document along clutter pays for
  // its sides' missing stretches more than it gains in area.
  candidates_.push_back({area * allSides * documentLikeness(aspect),
                         Quadrilateral{ordered(c), confidence}, documentLikeness(aspect) == 1});
  return true;
}

void RectangleDetector::collectCandidates(const RectangleCriteria& criteria) {
  candidates_.clear();
  const float minimumLong =
      std::max(8.0f, criteria.minimumSize * static_cast<float>(std::min(small_.cols, small_.rows)));
  const float minimumAspect = std::max(0.0f, criteria.minimumAspectRatio);
  EdgeLineFinder::Settings settings;
  settings.threshold = kEdgeThreshold * contrast_;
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
      if (facing < 0.4f * std::min(aTo - aFrom, std::abs(bTo - bFrom)))
        continue;
      pairs_.emplace_back(i, j);
    }
  }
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
      consider(c, {&a1, &b2, &a2, &b1}, criteria, -1);
    }
  }
  const bool documentFound = std::any_of(candidates_.begin(), candidates_.end(),
                                         [](const Candidate& c) { return c.documentShaped; });
  if (!documentFound)
    closeOpenOutlines(lines, criteria);
}

void RectangleDetector::closeOpenOutlines(const std::vector<EdgeLine>& lines,
                                          const RectangleCriteria& criteria) {
  const float minimumLong =
      std::max(8.0f, criteria.minimumSize * static_cast<float>(std::min(small_.cols, small_.rows)));
  for (const auto& [first, second] : pairs_) {
    const EdgeLine& a1 = lines[static_cast<std::size_t>(first)];
    const EdgeLine& a2 = lines[static_cast<std::size_t>(second)];
    const float same = a1.direction.dot(a2.direction) < 0 ? -1.0f : 1.0f;
    for (const EdgeLine& b : lines) {
      if (angleBetween(a1.direction, b.direction) < 90 - criteria.quadratureTolerance ||
          angleBetween(a2.direction, b.direction) < 90 - criteria.quadratureTolerance) {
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
  const cv::Point2f d1 = unit(c[1] - c[0]), d2 = unit(c[2] - c[3]);
  const cv::Point2f base1 = c[1], base2 = c[2];
  float best = -1;
  cv::Point2f best1 = base1, best2 = base2;
  for (int i = -kOpenSearch; i <= kOpenSearch; i += 2) {
    for (int j = -kOpenSearch; j <= kOpenSearch; j += 2) {
      const cv::Point2f p = base1 + d1 * static_cast<float>(i);
      const cv::Point2f q = base2 + d2 * static_cast<float>(j);
      const float share =
          edgeShare(gradient_, small_, p, q, kFaintThreshold * contrast_, kOpenGlance);
      if (share > best) {
        best = share;
        best1 = p;
        best2 = q;
      }
    }
  }
  if (best < kFaintSide - kOpenGlanceMargin ||
      edgeShare(gradient_, small_, best1, best2, kFaintThreshold * contrast_) < kFaintSide) {
    return;
  }
  c[1] = best1;
  c[2] = best2;
  // A line that follows the open side tells better than the pixels whether it runs on.
  EdgeLine open;
  open.point = best1;
  open.direction = unit(best2 - best1);
  const EdgeLine* follows = &open;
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
