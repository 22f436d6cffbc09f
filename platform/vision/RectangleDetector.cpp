#include "platform/vision/RectangleDetector.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMaximumLines = 40;
// Every side of an outline must lie on edges for at least this share of its length.
constexpr float kWeakestSide = 0.7f;

float cross(cv::Point2f a, cv::Point2f b) {
  return a.x * b.y - a.y * b.x;
}
float length(cv::Point2f v) {
  return std::sqrt(v.dot(v));
}

bool intersect(cv::Point2f p, cv::Point2f d, cv::Point2f q, cv::Point2f e, cv::Point2f& out) {
  const float denominator = cross(d, e);
  if (std::abs(denominator) < 1e-6f)
    return false;
  out = p + d * (cross(q - p, e) / denominator);
  return true;
}

// Angle between two undirected directions, 0…90 degrees.
float angleBetween(cv::Point2f a, cv::Point2f b) {
  const float c = std::min(1.0f, std::abs(a.dot(b)));
  return std::acos(c) * 180 / kPi;
}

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

// Share of the segment from a to b (ends left out) that lies on edge pixels with a clear
// change of colour across it: texture running along a side (wood grain) has edges but the
// same colour on both sides.
float coverage(const cv::Mat& hits, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b) {
  constexpr int kContrast = 45;
  constexpr float kAcross = 2.5f;
  const float span = length(b - a);
  const int samples = std::max(4, static_cast<int>(span / 2));
  const cv::Point2f d = (b - a) * (1 / std::max(span, 1e-3f));
  const cv::Point2f normal = cv::Point2f(-d.y, d.x) * kAcross;
  const cv::Rect inside(0, 0, hits.cols, hits.rows);
  int found = 0;
  int gap = 0;
  int longestGap = 0;
  for (int i = 0; i < samples; ++i) {
    const float t = 0.02f + 0.96f * (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
    const cv::Point2f p = a + (b - a) * t;
    const cv::Point at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    const cv::Point before(static_cast<int>(std::lround(p.x - normal.x)),
                           static_cast<int>(std::lround(p.y - normal.y)));
    const cv::Point after(static_cast<int>(std::lround(p.x + normal.x)),
                          static_cast<int>(std::lround(p.y + normal.y)));
    bool onEdge = inside.contains(at) && inside.contains(before) && inside.contains(after) &&
                  hits.at<std::uint8_t>(at);
    if (onEdge) {
      const cv::Vec3b u = bgr.at<cv::Vec3b>(before);
      const cv::Vec3b v = bgr.at<cv::Vec3b>(after);
      onEdge = std::abs(u[0] - v[0]) + std::abs(u[1] - v[1]) + std::abs(u[2] - v[2]) >= kContrast;
    }
    gap = onEdge ? 0 : gap + 1;
    longestGap = std::max(longestGap, gap);
    if (onEdge)
      ++found;
  }
  // One long stretch off the edges means the side bridges two things (or runs past a corner).
  if (longestGap > samples / 8 + 1)
    return 0;
  return static_cast<float>(found) / static_cast<float>(samples);
}

float polygonOverlap(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
  std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
  const float shared = cv::intersectConvexConvex(pa, pb, common, true);
  const float smaller = static_cast<float>(std::min(cv::contourArea(pa), cv::contourArea(pb)));
  return smaller > 0 ? shared / smaller : 0;
}

}  // namespace

float RectangleDetector::Line::spanned(cv::Point2f a, cv::Point2f b) const {
  const float ta = at(a), tb = at(b);
  const float lo = std::min(ta, tb), hi = std::max(ta, tb);
  const float shared = std::min(hi, to + 3) - std::max(lo, from - 3);
  return hi > lo ? std::max(0.0f, shared) / (hi - lo) : 0;
}

RectangleDetector& RectangleDetector::forThisThread() {
  thread_local RectangleDetector detector;
  return detector;
}

void RectangleDetector::findLines(float minimumLength) {
  segments_.clear();
  cv::HoughLinesP(edges_, segments_, 1, kPi / 180, 24, minimumLength * 0.5, 4);
  std::sort(segments_.begin(), segments_.end(), [](const cv::Vec4i& a, const cv::Vec4i& b) {
    return std::hypot(a[2] - a[0], a[3] - a[1]) > std::hypot(b[2] - b[0], b[3] - b[1]);
  });
  lines_.clear();
  for (const cv::Vec4i& s : segments_) {
    const cv::Point2f a(static_cast<float>(s[0]), static_cast<float>(s[1]));
    const cv::Point2f b(static_cast<float>(s[2]), static_cast<float>(s[3]));
    const float span = length(b - a);
    if (span < 1)
      continue;
    cv::Point2f d = (b - a) * (1 / span);
    if (d.x < 0 || (d.x == 0 && d.y < 0))
      d = -d;
    const cv::Point2f middle = (a + b) * 0.5f;
    bool merged = false;
    for (Line& line : lines_) {
      if (angleBetween(line.direction, d) > 3.0f)
        continue;
      if (std::abs(cross(line.direction, middle - line.point)) > 3.0f)
        continue;
      line.support += span;
      line.from = std::min({line.from, line.at(a), line.at(b)});
      line.to = std::max({line.to, line.at(a), line.at(b)});
      merged = true;
      break;
    }
    if (!merged)
      lines_.push_back({middle, d, span, -span / 2, span / 2});
  }
  std::sort(lines_.begin(), lines_.end(),
            [](const Line& a, const Line& b) { return a.support > b.support; });
  std::erase_if(lines_, [&](const Line& line) { return line.support < minimumLength; });
  if (lines_.size() > kMaximumLines)
    lines_.resize(kMaximumLines);
}

std::vector<Quadrilateral> RectangleDetector::detect(const cv::Mat& bgra,
                                                     const RectangleCriteria& criteria) {
  std::vector<Quadrilateral> found;
  if (bgra.empty() || bgra.type() != CV_8UC4 || std::min(bgra.cols, bgra.rows) < 16)
    return found;

  const int longSide = std::max(bgra.cols, bgra.rows);
  const float scale = std::max(1.0f, static_cast<float>(longSide) / kWorkingSide);
  if (scale > 1) {
    const cv::Size working(static_cast<int>(std::lround(bgra.cols / scale)),
                           static_cast<int>(std::lround(bgra.rows / scale)));
    cv::resize(bgra, small_, working, 0, 0, cv::INTER_LINEAR);
    cv::cvtColor(small_, bgr_, cv::COLOR_BGRA2BGR);
  } else {
    cv::cvtColor(bgra, bgr_, cv::COLOR_BGRA2BGR);
  }
  cv::split(bgr_, channel_);
  edges_.create(bgr_.size(), CV_8UC1);
  edges_.setTo(0);
  for (cv::Mat& channel : channel_) {
    cv::Canny(channel, channelEdges_, 60, 150, 3, true);
    edges_ |= channelEdges_;
  }
  cv::dilate(edges_, hits_, cv::Mat());

  const float shortDimension = static_cast<float>(std::min(bgr_.cols, bgr_.rows));
  const float minimumLong = std::max(8.0f, criteria.minimumSize * shortDimension);
  const float minimumAspect = std::max(0.0f, criteria.minimumAspectRatio);
  const float maximumAspect = std::min(1.0f, criteria.maximumAspectRatio);
  findLines(std::max(8.0f, minimumLong * std::max(0.15f, minimumAspect) * 0.5f));

  const float width = static_cast<float>(bgr_.cols);
  const float height = static_cast<float>(bgr_.rows);
  const float margin = 3;
  std::vector<std::pair<float, Quadrilateral>> candidates;  // ranked
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(lines_.size()); ++j) {
      if (angleBetween(lines_[i].direction, lines_[j].direction) > 20)
        continue;
      const Line& a = lines_[i];
      const Line& b = lines_[j];
      if (std::abs(cross(a.direction, b.point - a.point)) < 8)
        continue;
      // Opposite sides face each other along most of the shorter one.
      const float bFrom = a.at(b.point + b.direction * b.from);
      const float bTo = a.at(b.point + b.direction * b.to);
      const float facing =
          std::min(a.to, std::max(bFrom, bTo)) - std::max(a.from, std::min(bFrom, bTo));
      if (facing < 0.5f * std::min(a.to - a.from, b.to - b.from))
        continue;
      pairs.emplace_back(i, j);
    }
  }
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const Line& a1 = lines_[pairs[p].first];
    const Line& a2 = lines_[pairs[p].second];
    for (std::size_t q = p + 1; q < pairs.size(); ++q) {
      const Line& b1 = lines_[pairs[q].first];
      const Line& b2 = lines_[pairs[q].second];
      if (angleBetween(a1.direction, b1.direction) < 90 - criteria.quadratureTolerance)
        continue;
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
      if (a1.spanned(c[0], c[1]) < 0.6f || b2.spanned(c[1], c[2]) < 0.6f ||
          a2.spanned(c[2], c[3]) < 0.6f || b1.spanned(c[3], c[0]) < 0.6f) {
        continue;
      }
      const auto corners = ordered(c);
      const float top = length(corners[1] - corners[0]);
      const float right = length(corners[2] - corners[1]);
      const float bottom = length(corners[3] - corners[2]);
      const float left = length(corners[0] - corners[3]);
      const float across = (top + bottom) / 2;
      const float down = (left + right) / 2;
      const float longer = std::max(across, down);
      const float aspect = std::min(across, down) / longer;
      if (longer < minimumLong || aspect < minimumAspect || aspect > maximumAspect)
        continue;
      bool square = true;
      for (std::size_t k = 0; k < 4 && square; ++k) {
        const cv::Point2f u = corners[(k + 1) % 4] - corners[k];
        const cv::Point2f v = corners[(k + 3) % 4] - corners[k];
        const float angle = std::acos(std::clamp(u.dot(v) / (length(u) * length(v)), -1.0f, 1.0f));
        square = std::abs(angle * 180 / kPi - 90) <= criteria.quadratureTolerance;
      }
      if (!square)
        continue;
      float covered = 0;
      float weakest = 1;
      for (std::size_t k = 0; k < 4 && weakest >= kWeakestSide; ++k) {
        const float share = coverage(hits_, bgr_, corners[k], corners[(k + 1) % 4]);
        weakest = std::min(weakest, share);
        covered += share * length(corners[(k + 1) % 4] - corners[k]);
      }
      if (weakest < kWeakestSide)
        continue;
      const float perimeter = top + right + bottom + left;
      const float confidence = covered / perimeter;
      if (confidence < criteria.minimumConfidence)
        continue;
      // Ranked by area, with a sharp preference for outlines whose every side lies on edges.
      const float area = std::abs(cross(corners[2] - corners[0], corners[3] - corners[1])) / 2;
      candidates.push_back({area * std::pow(weakest, 4.0f) * confidence * confidence,
                            Quadrilateral{corners, confidence}});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::size_t limit = criteria.maximumObservations > 0
                                ? static_cast<std::size_t>(criteria.maximumObservations)
                                : candidates.size();
  for (const auto& [rank, candidate] : candidates) {
    if (found.size() >= limit)
      break;
    const bool overlaps = std::any_of(found.begin(), found.end(), [&](const Quadrilateral& kept) {
      return polygonOverlap(kept.corners, candidate.corners) > 0.3f;
    });
    if (!overlaps)
      found.push_back(candidate);
  }
  for (Quadrilateral& quad : found) {
    for (auto& corner : quad.corners)
      corner *= scale;
    refine(bgra, scale, quad);
  }
  return found;
}

// Moves each side onto the strongest brightness step across it in the full-size image and
// intersects the fitted sides again.
void RectangleDetector::refine(const cv::Mat& bgra, float scale, Quadrilateral& quad) const {
  if (scale <= 1)
    return;
  const int reach = static_cast<int>(std::ceil(scale)) + 2;
  std::array<cv::Point2f, 4> points;
  std::array<cv::Point2f, 4> directions;
  std::vector<cv::Point2f> edgePoints;
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f a = quad.corners[k];
    const cv::Point2f b = quad.corners[(k + 1) % 4];
    const cv::Point2f d = (b - a) * (1 / std::max(1e-3f, length(b - a)));
    const cv::Point2f normal(-d.y, d.x);
    edgePoints.clear();
    constexpr int kSamples = 24;
    for (int i = 0; i < kSamples; ++i) {
      const cv::Point2f base = a + (b - a) * (0.1f + 0.8f * static_cast<float>(i) / (kSamples - 1));
      int bestStep = 0;
      int bestOffset = 0;
      int previous = -1;
      for (int t = -reach; t <= reach; ++t) {
        const cv::Point2f p = base + normal * static_cast<float>(t);
        const int x = static_cast<int>(std::lround(p.x));
        const int y = static_cast<int>(std::lround(p.y));
        if (x < 0 || y < 0 || x >= bgra.cols || y >= bgra.rows) {
          previous = -1;
          continue;
        }
        const cv::Vec4b pixel = bgra.at<cv::Vec4b>(y, x);
        const int value = pixel[0] + pixel[1] + pixel[2];
        if (previous >= 0 && std::abs(value - previous) > bestStep) {
          bestStep = std::abs(value - previous);
          bestOffset = t;
        }
        previous = value;
      }
      if (bestStep > 45)
        edgePoints.push_back(base + normal * (static_cast<float>(bestOffset) - 0.5f));
    }
    if (edgePoints.size() < kSamples / 2) {
      points[k] = a;
      directions[k] = d;
      continue;
    }
    cv::Vec4f fitted;
    cv::fitLine(edgePoints, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
    directions[k] = cv::Point2f(fitted[0], fitted[1]);
    points[k] = cv::Point2f(fitted[2], fitted[3]);
  }
  std::array<cv::Point2f, 4> refined;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t before = (k + 3) % 4;
    if (!intersect(points[before], directions[before], points[k], directions[k], refined[k]) ||
        length(refined[k] - quad.corners[k]) > 2.5f * reach) {
      return;
    }
  }
  quad.corners = refined;
}

}  // namespace platform::vision
