#include "platform/vision/EdgeLineFinder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

// Gradients within 22.5° of a region's mean direction join it.
constexpr float kSameDirection = 0.924f;
// A wide region is cut down to the pixels this close to the line through the first ones grown.
constexpr std::size_t kNearSeed = 24;
constexpr float kOnAxis = 1.0f;
// A segment's pixels may scatter this far (standard deviation) across it.
constexpr float kWidest = 1.0f;
// Segments join a line when both their ends lie this close to it.
constexpr float kOnLine = 2.0f;
// Stretches closer than this along a line count as one.
constexpr float kBridged = 2.0f;
constexpr int kBins = 1024;

// Whether the magnitude at `m` is the largest of its neighbours along the gradient (rows `stride`
// apart): edges one pixel thin.
bool peaksAcross(const float* m, float gx, float gy, int stride) {
  const float ax = std::abs(gx), ay = std::abs(gy);
  int step;
  if (ay <= 0.414f * ax) {
    step = 1;
  } else if (ax <= 0.414f * ay) {
    step = stride;
  } else {
    step = (gx > 0) == (gy > 0) ? stride + 1 : stride - 1;
  }
  return m[0] > m[-step] && m[0] >= m[step];
}

// The pixel at index p of rows `w` wide.
cv::Point2f pixelPoint(int p, int w) {
  return {static_cast<float>(p % w), static_cast<float>(p / w)};
}

}  // namespace

const std::vector<EdgeLine>& EdgeLineFinder::find(const ColourGradient& gradient,
                                                  const Settings& settings) {
  growSegments(gradient, settings);
  joinSegments(settings);
  return lines_;
}

void EdgeLineFinder::growSegments(const ColourGradient& gradient, const Settings& settings) {
  const int w = gradient.width();
  const int h = gradient.height();
  segments_.clear();
  taken_.create(h, w, CV_8U);
  taken_.setTo(1);
  // Strong pixels off the border that peak across their edge, ordered by magnitude (counting
  // sort, strongest first).
  binCounts_.assign(kBins + 1, 0);
  strongestFirst_.clear();
  const float binWidth = 4;
  for (int y = 1; y < h - 1; ++y) {
    const float* m = gradient.magnitude().ptr<float>(y);
    const float* gx = gradient.dx().ptr<float>(y);
    const float* gy = gradient.dy().ptr<float>(y);
    std::uint8_t* taken = taken_.ptr<std::uint8_t>(y);
    for (int x = 1; x < w - 1; ++x) {
      if (m[x] >= settings.threshold && peaksAcross(m + x, gx[x], gy[x], w)) {
        taken[x] = 0;
        ++binCounts_[std::min(kBins - 1, static_cast<int>(m[x] / binWidth))];
      }
    }
  }
  int start = 0;
  for (int bin = kBins - 1; bin >= 0; --bin) {
    const int count = binCounts_[bin];
    binCounts_[bin] = start;
    start += count;
  }
  strongestFirst_.resize(static_cast<std::size_t>(start));
  for (int y = 1; y < h - 1; ++y) {
    const float* m = gradient.magnitude().ptr<float>(y);
    const std::uint8_t* taken = taken_.ptr<std::uint8_t>(y);
    for (int x = 1; x < w - 1; ++x) {
      if (!taken[x]) {
        const int bin = std::min(kBins - 1, static_cast<int>(m[x] / binWidth));
        strongestFirst_[static_cast<std::size_t>(binCounts_[bin]++)] = y * w + x;
      }
    }
  }

  std::uint8_t* taken = taken_.ptr<std::uint8_t>();
  for (const int seed : strongestFirst_) {
    if (taken[seed])
      continue;
    grow(gradient, seed);
    if (static_cast<float>(region_.size()) >= settings.shortestSegment)
      addSegment(gradient, settings);
  }
}

void EdgeLineFinder::grow(const ColourGradient& gradient, int seed) {
  const int w = gradient.width();
  const float* gx = gradient.dx().ptr<float>();
  const float* gy = gradient.dy().ptr<float>();
  const float* mag = gradient.magnitude().ptr<float>();
  std::uint8_t* taken = taken_.ptr<std::uint8_t>();
  const int neighbours[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
  taken[seed] = 1;
  region_.clear();
  region_.push_back(seed);
  float sumX = gx[seed] / mag[seed];
  float sumY = gy[seed] / mag[seed];
  float meanX = sumX;
  float meanY = sumY;
  for (std::size_t i = 0; i < region_.size(); ++i) {
    const int at = region_[i];
    for (const int step : neighbours) {
      const int next = at + step;
      if (taken[next])
        continue;
      const float ux = gx[next] / mag[next];
      const float uy = gy[next] / mag[next];
      if (ux * meanX + uy * meanY < kSameDirection)
        continue;
      taken[next] = 1;
      region_.push_back(next);
      sumX += ux;
      sumY += uy;
      const float norm = std::sqrt(sumX * sumX + sumY * sumY);
      meanX = sumX / norm;
      meanY = sumY / norm;
    }
  }
}

EdgeLineFinder::Axis EdgeLineFinder::axisOf(const std::vector<int>& pixels, std::size_t count,
                                            int w) {
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sx += pixels[i] % w;
    sy += pixels[i] / w;
  }
  const double n = static_cast<double>(count);
  const double cx = sx / n, cy = sy / n;
  double xx = 0, xy = 0, yy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double dx = pixels[i] % w - cx, dy = pixels[i] / w - cy;
    xx += dx * dx;
    xy += dx * dy;
    yy += dy * dy;
  }
  const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
  Axis axis;
  axis.centre = cv::Point2f(static_cast<float>(cx), static_cast<float>(cy));
  axis.direction =
      cv::Point2f(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  // The spread across is the smaller eigenvalue of the scatter.
  const double trace = xx + yy;
  const double spread = std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy);
  axis.across = static_cast<float>(std::sqrt(std::max(0.0, (trace - spread) / 2 / n)));
  return axis;
}

// Keeps the current region as a segment when it is long and thin. A region that is too wide
// holds another edge that joined at a slight angle: the segment is then the straight run
// through the seed, on the line through the pixels grown first (those nearest the seed), and
// the rest is left to other regions.
void EdgeLineFinder::addSegment(const ColourGradient& gradient, const Settings& settings) {
  const int w = gradient.width();
  const std::vector<int>* pixels = &region_;
  Axis axis = axisOf(region_, region_.size(), w);
  if (axis.across > kWidest) {
    const Axis local = axisOf(region_, std::min(region_.size(), kNearSeed), w);
    straight_.clear();
    for (const int p : region_) {
      const cv::Point2f q = pixelPoint(p, w);
      if (std::abs(cross(local.direction, q - local.centre)) <= kOnAxis)
        straight_.push_back(p);
    }
    if (static_cast<float>(straight_.size()) < settings.shortestSegment)
      return;
    axis = axisOf(straight_, straight_.size(), w);
    if (axis.across > kWidest)
      return;
    pixels = &straight_;
  }
  positions_.clear();
  for (const int p : *pixels) {
    const cv::Point2f q = pixelPoint(p, w);
    positions_.push_back((q - axis.centre).dot(axis.direction));
  }
  const float seedAt = (pixelPoint(region_.front(), w) - axis.centre).dot(axis.direction);
  std::sort(positions_.begin(), positions_.end());
  // The run of positions without a gap that holds the seed.
  float lo = positions_.front(), hi = lo;
  for (std::size_t i = 1; i < positions_.size(); ++i) {
    if (positions_[i] - positions_[i - 1] > kBridged) {
      if (hi >= seedAt - 0.5f)
        break;
      lo = positions_[i];
    }
    hi = positions_[i];
  }
  const float span = hi - lo + 1;
  if (span >= settings.shortestSegment) {
    const float* magnitude = gradient.magnitude().ptr<float>();
    float sum = 0;
    for (const int p : *pixels)
      sum += magnitude[p];
    const float mean = sum / static_cast<float>(pixels->size());
    segments_.push_back({axis.centre + axis.direction * (lo - 0.5f),
                         axis.centre + axis.direction * (hi + 0.5f), span, span * mean});
  }
  if (pixels == &straight_) {
    std::uint8_t* taken = taken_.ptr<std::uint8_t>();
    for (const int p : region_) {
      const cv::Point2f q = pixelPoint(p, w);
      const float t = (q - axis.centre).dot(axis.direction);
      if (std::abs(cross(axis.direction, q - axis.centre)) > kOnAxis || t < lo || t > hi)
        taken[p] = 0;
    }
  }
}

void EdgeLineFinder::LineFit::add(cv::Point2f p, float weight) {
  w += weight;
  sx += weight * p.x;
  sy += weight * p.y;
  sxx += weight * p.x * p.x;
  sxy += weight * p.x * p.y;
  syy += weight * p.y * p.y;
}

void EdgeLineFinder::LineFit::place(EdgeLine& line) const {
  const double mx = sx / w, my = sy / w;
  const double angle =
      0.5 * std::atan2(2 * (sxy / w - mx * my), sxx / w - mx * mx - (syy / w - my * my));
  cv::Point2f d(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  if (d.x < 0 || (d.x == 0 && d.y < 0))
    d = -d;
  line.point = cv::Point2f(static_cast<float>(mx), static_cast<float>(my));
  line.direction = d;
}

void EdgeLineFinder::joinSegments(const Settings& settings) {
  std::sort(segments_.begin(), segments_.end(),
            [](const Segment& a, const Segment& b) { return a.length > b.length; });
  lines_.clear();
  fits_.clear();
  owners_.clear();
  for (const Segment& s : segments_) {
    std::size_t home = 0;
    while (home < lines_.size() &&
           (lines_[home].distanceTo(s.a) > kOnLine || lines_[home].distanceTo(s.b) > kOnLine)) {
      ++home;
    }
    if (home == lines_.size()) {
      lines_.emplace_back();
      fits_.emplace_back();
    }
    // Each end stands for half the segment; the line follows all of them.
    fits_[home].add(s.a, s.length / 2);
    fits_[home].add(s.b, s.length / 2);
    fits_[home].place(lines_[home]);
    owners_.push_back(home);
    lines_[home].strength += s.strength;
  }
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    EdgeLine& line = lines_[owners_[i]];
    const float ta = line.at(segments_[i].a), tb = line.at(segments_[i].b);
    line.stretches.push_back({std::min(ta, tb), std::max(ta, tb)});
  }
  for (EdgeLine& line : lines_) {
    auto& stretches = line.stretches;
    std::sort(
        stretches.begin(), stretches.end(),
        [](const EdgeLine::Stretch& a, const EdgeLine::Stretch& b) { return a.from < b.from; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < stretches.size(); ++i) {
      if (stretches[i].from <= stretches[kept].to + kBridged) {
        stretches[kept].to = std::max(stretches[kept].to, stretches[i].to);
      } else {
        stretches[++kept] = stretches[i];
      }
    }
    stretches.resize(kept + 1);
    line.support = 0;
    for (const auto& s : stretches)
      line.support += s.to - s.from;
  }
  std::erase_if(lines_, [&](const EdgeLine& line) { return line.support < settings.leastSupport; });
  std::sort(lines_.begin(), lines_.end(),
            [](const EdgeLine& a, const EdgeLine& b) { return a.strength > b.strength; });
  const std::size_t perDirection = std::max<std::size_t>(4, settings.mostLines * 3 / kDirections);
  std::array<std::size_t, kDirections> counts{};
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lines_.size() && kept < settings.mostLines; ++i) {
    // Directions point right or down: angles in (-90°, 90°].
    const float angle = std::atan2(lines_[i].direction.y, lines_[i].direction.x);
    const auto band = static_cast<std::size_t>(
        std::clamp(static_cast<int>((angle / static_cast<float>(CV_PI) + 0.5f) * kDirections), 0,
                   kDirections - 1));
    if (counts[band] >= perDirection)
      continue;
    ++counts[band];
    if (kept != i)
      lines_[kept] = std::move(lines_[i]);
    ++kept;
  }
  lines_.resize(kept);
}

}  // namespace platform::vision
