#include "platform/vision/RectangleDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <opencv2/imgproc.hpp>

#include "platform/vision/BandToCard.h"
#include "platform/vision/BarEdges.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/FaintEdges.h"
#include "platform/vision/OuterEdges.h"
#include "platform/vision/OutlineCues.h"
#include "platform/vision/OutlineRefinement.h"
#include "platform/vision/PieceGrowth.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/RectangleSettings.h"
#include "platform/vision/SideEvidence.h"
#include "platform/vision/StripStep.h"

namespace platform::vision {

using namespace rectangles;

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
// The coarser look is also taken when the best outline is smaller than this share of the
// frame's shorter side: a barcode's box or a photo on a card too faint to show its own edges.
constexpr float kSettledSize = 0.5f;
// The coarser look is also taken when the leading outline scores less than this: a doubtful find.
constexpr float kSureScore = 3;
// The coarser look is taken while the shrunk frame's shorter side keeps this many pixels.
constexpr int kCoarsestSide = 150;
// Outlines of each look that are moved onto their document's edges and scored, and the least
// score (log-odds) of an outline that is reported.
constexpr std::size_t kRanked = 4;
// Outlines of a document grown from a doubtful leading outline that are scored too.
constexpr std::size_t kGrown = 3;
constexpr float kLeastScore = -1;
// Lines kept for the fine look and for the coarser one, which only needs a document's sides.
constexpr std::size_t kFineLines = 40;
constexpr std::size_t kCoarseLines = 20;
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

float polygonOverlap(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
  std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
  const float shared = cv::intersectConvexConvex(pa, pb, common, true);
  const float smaller = static_cast<float>(std::min(cv::contourArea(pa), cv::contourArea(pb)));
  return smaller > 0 ? shared / smaller : 0;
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
  const std::size_t limit = criteria.maximumObservations > 0
                                ? static_cast<std::size_t>(criteria.maximumObservations)
                                : std::numeric_limits<std::size_t>::max();
  winners_.clear();
  shrink_.shrink(bgra, factor, small_);
  findAt(factor, kFineLines, criteria, limit);
  // Half as fine again: a faint edge against a textured surface stands out once the texture
  // has been averaged away.
  const float shorter = static_cast<float>(std::min(bgra.cols, bgra.rows));
  const auto leading =
      std::max_element(winners_.begin(), winners_.end(),
                       [](const Winner& a, const Winner& b) { return a.rank < b.rank; });
  const bool settled = leading != winners_.end() && [&] {
    const auto& c = leading->quad.corners;
    const float longer = std::max(length(c[1] - c[0]), length(c[2] - c[1]));
    return documentShaped(c) && longer >= kSettledSize * shorter && leading->rank >= kSureScore;
  }();
  if (!settled && shorter / static_cast<float>(2 * factor) >= kCoarsestSide) {
    // From the fine copy, which already holds the frame's averages.
    cv::resize(small_, halved_, cv::Size(small_.cols / 2, small_.rows / 2), 0, 0, cv::INTER_AREA);
    std::swap(small_, halved_);
    findAt(2 * factor, kCoarseLines, criteria, limit);
  }
  std::stable_sort(winners_.begin(), winners_.end(),
                   [](const Winner& a, const Winner& b) { return a.rank > b.rank; });
  for (Winner& winner : winners_) {
    if (found.size() >= limit || winner.rank < kLeastScore)
      break;
    const bool overlaps = std::any_of(found.begin(), found.end(), [&](const Quadrilateral& kept) {
      return polygonOverlap(kept.corners, winner.quad.corners) > 0.3f;
    });
    if (overlaps)
      continue;
    if (winner.factor > 1)
      refineOutline(bgra, static_cast<float>(winner.factor) + 2, winner.quad.corners);
    found.push_back(winner.quad);
  }
  return found;
}

void RectangleDetector::findAt(int factor, std::size_t mostLines, const RectangleCriteria& criteria,
                               std::size_t limit) {
  gradient_.compute(small_);
  contrast_ = std::clamp(gradient_.magnitudeBelow(kBusyShare) / kPlainFrame, kLeastContrast, 1.0f);
  collectCandidates(mostLines, criteria);
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
  // The leading outlines are each moved onto their document's outer edges and scored on what
  // they have become: a header band grown into its card outranks the photo on the card.
  const std::size_t count = std::min(candidates_.size(), std::max(limit, kRanked));
  if (count == 0)
    return;
  const float best = candidates_.front().rank;
  for (std::size_t i = 0; i < count; ++i) {
    const Candidate& candidate = candidates_[i];
    Winner winner{0, candidate.quad, candidate.quad.corners, factor};
    auto& corners = winner.quad.corners;
    // An outline not of a document's shape is most often a header band, whose card may be
    // faint against the surface.
    const bool band = !documentShaped(corners);
    moveToOuterEdges(gradient_, small_, (band ? kFaintThreshold : kEvidenceThreshold) * contrast_,
                     corners);
    growBandIntoCard(small_, corners);
    extendToFaintEdges(small_, corners);
    const float rank = candidate.rank / best;
    addScored(winner, rank);
    // The leading outline, when doubtful, may be a piece of its document (the photo, a colour
    // block) whose card is too faint for lines of its own.
    if (i == 0 && winner.rank < kSureScore) {
      for (const auto& around : documentsAround(small_, corners, kGrown))
        addScored({0, {around, candidate.quad.confidence}, winner.working, factor}, rank);
    }
  }
}

void RectangleDetector::addScored(Winner winner, float rank) {
  auto& corners = winner.quad.corners;
  const OutlineCues cues =
      cuesOf(gradient_, small_, kEvidenceThreshold * contrast_, winner.working, corners, rank);
  winner.rank = documentScore(cues);
  // Working pixel x covers full-size pixels factor·x … factor·x + factor - 1.
  const float scale = static_cast<float>(winner.factor);
  for (auto& corner : corners)
    corner = (corner + cv::Point2f(0.5f, 0.5f)) * scale - cv::Point2f(0.5f, 0.5f);
  if (observer_)
    observer_(corners, cues);
  winners_.push_back(winner);
}

// Outlines that share three lines share a side, from the same corner to the same corner.
float RectangleDetector::evidenceOf(cv::Point2f a, cv::Point2f b) {
  const auto [at, added] = sideShares_.try_emplace({a.x, a.y, b.x, b.y}, 0.0f);
  if (added)
    at->second = sideEvidence(gradient_, small_, a, b, kEvidenceThreshold * contrast_);
  return at->second;
}

std::size_t RectangleDetector::SideHash::operator()(const std::array<float, 4>& ends) const {
  std::size_t hash = 0;
  for (const float end : ends)
    hash = hash * 1000003u ^ std::hash<float>{}(end);
  return hash;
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
  // Only then the pixels past the corners.
  if (crossings(sides, c) >= (faintSide >= 0 ? 1 : 2))
    return false;
  if (faintSide >= 0 && runsOnPastOpenSide(sides, c, static_cast<std::size_t>(faintSide)))
    return false;
  const cv::Point2f middle = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  // Sides too faint for their pixels may still be the document's when the others are clear and
  // strips along them step in colour or texture all along: up to this many of them.
  constexpr int kMostFaint = 2;
  std::array<float, 4> shares;
  std::array<bool, 4> faint{};
  int faintCount = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const bool open = static_cast<int>(k) == faintSide;
    shares[k] =
        open ? edgeShare(gradient_, small_, c[k], c[(k + 1) % 4], kFaintThreshold * contrast_)
             : evidenceOf(c[k], c[(k + 1) % 4]);
    const float least = open ? kFaintSide : (faintSide >= 0 ? kClearSide : kWeakestSide);
    if (shares[k] >= least)
      continue;
    if (faintSide >= 0 || faintCount >= kMostFaint || documentLikeness(aspect) < 1)
      return false;
    faint[k] = true;
    ++faintCount;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    if (!faint[k])
      continue;
    const cv::Point2f inwards = inwardNormal(c[k], c[(k + 1) % 4], middle);
    if (!stepsAcross(stripStep(small_, c[k], c[(k + 1) % 4], inwards)))
      return false;
    shares[k] = kWeakestSide;
  }
  float covered = 0;
  float allSides = 1;
  for (std::size_t k = 0; k < 4; ++k) {
    allSides *= shares[k];
    covered += shares[k] * sideLengths[k];
  }
  // A box ruled in strokes (a grid, a form) is no document: across each of its sides the colour
  // beyond the stroke is that of the near side.
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f inwards = inwardNormal(c[k], c[(k + 1) % 4], middle);
    const float across = std::min(sideLengths[(k + 1) % 4], sideLengths[(k + 3) % 4]);
    if (barShare(small_, c[k], c[(k + 1) % 4], inwards, strokeReach(across)) >= kStrokeSide)
      return false;
  }
  const float confidence =
      covered / (sideLengths[0] + sideLengths[1] + sideLengths[2] + sideLengths[3]);
  if (confidence < criteria.minimumConfidence)
    return false;
  const float area = areaOf(c);
  // Larger outlines first, but one that runs on past the document along clutter pays for
  // its sides' missing stretches more than it gains in area.
  candidates_.push_back(
      {area * allSides * documentLikeness(aspect), Quadrilateral{ordered(c), confidence}});
  return true;
}

void RectangleDetector::collectCandidates(std::size_t mostLines,
                                          const RectangleCriteria& criteria) {
  candidates_.clear();
  sideShares_.clear();
  const float minimumLong =
      std::max(8.0f, criteria.minimumSize * static_cast<float>(std::min(small_.cols, small_.rows)));
  const float minimumAspect = std::max(0.0f, criteria.minimumAspectRatio);
  EdgeLineFinder::Settings settings;
  settings.threshold = kEdgeThreshold * contrast_;
  settings.mostLines = mostLines;
  settings.leastSupport = std::max(8.0f, minimumLong * std::max(0.15f, minimumAspect) * 0.5f);
  const std::vector<EdgeLine>& lines = lineFinder_.find(gradient_, settings);

  pairs_.clear();
  const float parallel = cosineOf(30);
  const float mostCosine = cosineOf(90 - criteria.quadratureTolerance);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(lines.size()); ++j) {
      const EdgeLine& a = lines[i];
      const EdgeLine& b = lines[j];
      if (cosineBetween(a.direction, b.direction) < parallel || a.distanceTo(b.point) < 8)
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
  // Most crossings of two pairs fail because a side's line covers too little of it; the share
  // of a line covered between the lines of another pair is asked again for many crossings, so it
  // is kept. A line of the first pair runs between the second pair's lines, and the other way.
  const std::size_t lineCount = lines.size();
  coverage_.assign(2 * pairs_.size() * lineCount, -1);
  auto spanned = [&](std::size_t pair, std::size_t line, bool first) {
    float& share = coverage_[(2 * pair + (first ? 0 : 1)) * lineCount + line];
    if (share < 0) {
      const EdgeLine& l = lines[line];
      const EdgeLine& m = lines[static_cast<std::size_t>(pairs_[pair].first)];
      const EdgeLine& n = lines[static_cast<std::size_t>(pairs_[pair].second)];
      cv::Point2f from, to;
      const bool crosses = first ? intersect(l.point, l.direction, m.point, m.direction, from) &&
                                       intersect(l.point, l.direction, n.point, n.direction, to)
                                 : intersect(m.point, m.direction, l.point, l.direction, from) &&
                                       intersect(n.point, n.direction, l.point, l.direction, to);
      share = crosses ? l.covered(from, to) : 0;
    }
    return share >= kLeastSpanned;
  };
  for (std::size_t p = 0; p < pairs_.size(); ++p) {
    const auto i1 = static_cast<std::size_t>(pairs_[p].first);
    const auto i2 = static_cast<std::size_t>(pairs_[p].second);
    const EdgeLine& a1 = lines[i1];
    const EdgeLine& a2 = lines[i2];
    for (std::size_t q = p + 1; q < pairs_.size(); ++q) {
      const auto j1 = static_cast<std::size_t>(pairs_[q].first);
      const auto j2 = static_cast<std::size_t>(pairs_[q].second);
      const EdgeLine& b1 = lines[j1];
      const EdgeLine& b2 = lines[j2];
      if (cosineBetween(a1.direction, b1.direction) > mostCosine)
        continue;
      if (!spanned(q, i1, true) || !spanned(q, i2, true) || !spanned(p, j1, false) ||
          !spanned(p, j2, false)) {
        continue;
      }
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
  const bool documentFound =
      std::any_of(candidates_.begin(), candidates_.end(),
                  [](const Candidate& c) { return documentShaped(c.quad.corners); });
  if (!documentFound)
    closeOpenOutlines(lines, criteria);
}

}  // namespace platform::vision
