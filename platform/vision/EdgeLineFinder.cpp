#include "platform/vision/EdgeLineFinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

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
// Eight marks of taken pixels, read as one word.
constexpr std::uint64_t kAllTaken = 0x0101010101010101u;

// Marks the pixels from..to - 1 of row `m` (rows `up` and `down` beside it) that are free to
// grow: strong, and the largest of their neighbours along the gradient, so that edges are one pixel
// thin. In masks instead of branches, so that the compiler runs it on vectors.
void markFree(const float* up, const float* m, const float* down, const float* gx, const float* gy,
              int from, int to, float threshold, std::uint8_t* taken) {
  for (int x = from; x < to; ++x) {
    const float c = m[x];
    const float ax = std::abs(gx[x]), ay = std::abs(gy[x]);
    const int flat = ay <= 0.414f * ax;
    const int steep = ax <= 0.414f * ay;
    const int falling = (gx[x] > 0) == (gy[x] > 0);
    const int acrossRow = (c > m[x - 1]) & (c >= m[x + 1]);
    const int acrossColumn = (c > up[x]) & (c >= down[x]);
    const int acrossFalling = (c > up[x - 1]) & (c >= down[x + 1]);
    const int acrossRising = (c > up[x + 1]) & (c >= down[x - 1]);
    const int diagonal = (falling & acrossFalling) | ((1 - falling) & acrossRising);
    const int peak = (flat & acrossRow) | ((1 - flat) & steep & acrossColumn) |
                     ((1 - flat) & (1 - steep) & diagonal);
    taken[x] = static_cast<std::uint8_t>(1 - ((c >= threshold) & peak));
  }
}

// The same for the pixels 1..w - 2 of a row, skipping stretches without a strong pixel, which
// plain surfaces are mostly made of; runs of the others are marked together.
void markFreeInRow(const float* up, const float* m, const float* down, const float* gx,
                   const float* gy, int w, float threshold, std::uint8_t* taken) {
  constexpr int kStretch = 64;
  int run = 1;  // where the stretches yet to be marked begin
  for (int from = 1; from < w - 1; from += kStretch) {
    const int to = std::min(w - 1, from + kStretch);
    int strong = 0;
    for (int x = from; x < to; ++x)
      strong += m[x] >= threshold ? 1 : 0;
    if (strong > 0)
      continue;
    markFree(up, m, down, gx, gy, run, from, threshold, taken);
    std::memset(taken + from, 1, static_cast<std::size_t>(to - from));
    run = to;
  }
  markFree(up, m, down, gx, gy, run, w - 1, threshold, taken);
}

// Bits 0 … 7 for the neighbours of the pixel at `taken` (rows `w` apart) that are free, in the
// order above left, above, above right, left, right, below left, below, below right. Marks are 0
// or 1, and the rows above and below are read four at a time.
unsigned freeNeighbours(const std::uint8_t* taken, int w) {
  static_assert(std::endian::native == std::endian::little);
  std::uint32_t above, below;
  std::memcpy(&above, taken - w - 1, sizeof above);  // above left, above, above right, -
  std::memcpy(&below, taken + w - 2, sizeof below);  // -, below left, below, below right
  const std::uint32_t up = ~above & 0x010101u, down = ~below & 0x01010100u;
  return ((up | up >> 7 | up >> 14) & 0x07u) | ((taken[-1] ^ 1u) << 3) | ((taken[1] ^ 1u) << 4) |
         ((down >> 3 | down >> 10 | down >> 17) & 0xe0u);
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
  // Buffers only grow, so that a smaller look does not clear them for the next larger one.
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (units_.size() < pixels) {
    units_.resize(pixels);
    strong_.resize(pixels);
    bins_.resize(pixels);
  }
  // Strong pixels off the border that peak across their edge, ordered by magnitude (counting
  // sort, strongest first, row by row within a bin).
  std::size_t found = 0;
  int* strong = strong_.data();
  taken_.row(0).setTo(1);
  taken_.row(h - 1).setTo(1);
  for (int y = 1; y < h - 1; ++y) {
    const cv::Mat& m = gradient.magnitude();
    std::uint8_t* taken = taken_.ptr<std::uint8_t>(y);
    taken[0] = 1;
    taken[w - 1] = 1;
    markFreeInRow(m.ptr<float>(y - 1), m.ptr<float>(y), m.ptr<float>(y + 1),
                  gradient.dx().ptr<float>(y), gradient.dy().ptr<float>(y), w, settings.threshold,
                  taken);
    // Eight marks at a time, as most runs of eight are all taken on a frame's plain stretches.
    int x = 1;
    for (; x + 8 <= w - 1; x += 8) {
      std::uint64_t marks;
      std::memcpy(&marks, taken + x, sizeof marks);
      if (marks == kAllTaken)
        continue;
      for (int k = 0; k < 8; ++k) {
        strong[found] = y * w + x + k;
        found += taken[x + k] ? 0 : 1;
      }
    }
    for (; x < w - 1; ++x) {
      strong[found] = y * w + x;
      found += taken[x] ? 0 : 1;
    }
  }
  const float* m = gradient.magnitude().ptr<float>();
  const float* gx = gradient.dx().ptr<float>();
  const float* gy = gradient.dy().ptr<float>();
  binCounts_.assign(kBins + 1, 0);
  const float binWidth = 4;
  for (std::size_t i = 0; i < found; ++i) {
    const int p = strong[i];
    bins_[i] = std::min(kBins - 1, static_cast<int>(m[p] / binWidth));
    ++binCounts_[static_cast<std::size_t>(bins_[i])];
    units_[static_cast<std::size_t>(p)] = {gx[p] / m[p], gy[p] / m[p]};
  }
  int start = 0;
  for (int bin = kBins - 1; bin >= 0; --bin) {
    const int count = binCounts_[bin];
    binCounts_[bin] = start;
    start += count;
  }
  strongestFirst_.resize(found);
  for (std::size_t i = 0; i < found; ++i)
    strongestFirst_[static_cast<std::size_t>(binCounts_[bins_[i]]++)] = strong[i];

  const std::uint8_t* taken = taken_.ptr<std::uint8_t>();
  for (const int seed : strongestFirst_) {
    if (taken[seed])
      continue;
    grow(gradient, {seed, seed % w, seed / w});
    if (static_cast<float>(region_.size()) >= settings.shortestSegment)
      addSegment(gradient, settings);
  }
}

void EdgeLineFinder::grow(const ColourGradient& gradient, Pixel seed) {
  const int w = gradient.width();
  const cv::Point2f* unit = units_.data();
  std::uint8_t* taken = taken_.ptr<std::uint8_t>();
  struct Neighbour {
    int step, dx, dy;
  };
  const Neighbour neighbours[8] = {{-w - 1, -1, -1}, {-w, 0, -1},  {-w + 1, 1, -1},
                                   {-1, -1, 0},      {1, 1, 0},    {w - 1, -1, 1},
                                   {w, 0, 1},        {w + 1, 1, 1}};
  taken[seed.index] = 1;
  region_.clear();
  region_.push_back(seed);
  float sumX = unit[seed.index].x;
  float sumY = unit[seed.index].y;
  float meanX = sumX;
  float meanY = sumY;
  for (std::size_t i = 0; i < region_.size(); ++i) {
    const Pixel at = region_[i];
    // Most neighbours are taken: which are free is found without a branch for each.
    unsigned free = freeNeighbours(taken + at.index, w);
    for (; free != 0; free &= free - 1) {
      const Neighbour& n = neighbours[std::countr_zero(free)];
      const int next = at.index + n.step;
      const cv::Point2f u = unit[next];
      if (u.x * meanX + u.y * meanY < kSameDirection)
        continue;
      taken[next] = 1;
      region_.push_back({next, at.x + n.dx, at.y + n.dy});
      // The gradients of its neighbours are looked at next, and those in the rows above and below
      // are far apart: fetched early, they are in the cache by then.
      __builtin_prefetch(unit + next - w);
      __builtin_prefetch(unit + next + w);
      sumX += u.x;
      sumY += u.y;
      const float norm = std::sqrt(sumX * sumX + sumY * sumY);
      meanX = sumX / norm;
      meanY = sumY / norm;
    }
  }
}

EdgeLineFinder::Axis EdgeLineFinder::axisOf(const std::vector<Pixel>& pixels, std::size_t count) {
  double sx = 0, sy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sx += pixels[i].x;
    sy += pixels[i].y;
  }
  const double n = static_cast<double>(count);
  const double cx = sx / n, cy = sy / n;
  double xx = 0, xy = 0, yy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double dx = pixels[i].x - cx, dy = pixels[i].y - cy;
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
  const std::vector<Pixel>* pixels = &region_;
  Axis axis = axisOf(region_, region_.size());
  if (axis.across > kWidest) {
    const Axis local = axisOf(region_, std::min(region_.size(), kNearSeed));
    straight_.clear();
    for (const Pixel& p : region_) {
      const cv::Point2f q = p.point();
      if (std::abs(cross(local.direction, q - local.centre)) <= kOnAxis)
        straight_.push_back(p);
    }
    if (static_cast<float>(straight_.size()) < settings.shortestSegment)
      return;
    axis = axisOf(straight_, straight_.size());
    if (axis.across > kWidest)
      return;
    pixels = &straight_;
  }
  positions_.clear();
  for (const Pixel& p : *pixels) {
    const cv::Point2f q = p.point();
    positions_.push_back((q - axis.centre).dot(axis.direction));
  }
  const float seedAt = (region_.front().point() - axis.centre).dot(axis.direction);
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
    for (const Pixel& p : *pixels)
      sum += magnitude[p.index];
    const float mean = sum / static_cast<float>(pixels->size());
    segments_.push_back({axis.centre + axis.direction * (lo - 0.5f),
                         axis.centre + axis.direction * (hi + 0.5f), span, span * mean});
  }
  if (pixels == &straight_) {
    std::uint8_t* taken = taken_.ptr<std::uint8_t>();
    for (const Pixel& p : region_) {
      const cv::Point2f q = p.point();
      const float t = (q - axis.centre).dot(axis.direction);
      if (std::abs(cross(axis.direction, q - axis.centre)) > kOnAxis || t < lo || t > hi)
        taken[p.index] = 0;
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

void EdgeLineFinder::Places::clear() {
  x.clear();
  y.clear();
  dx.clear();
  dy.clear();
}

void EdgeLineFinder::Places::set(std::size_t i, const EdgeLine& line) {
  if (i >= x.size()) {
    const std::size_t size = x.size() + kBlock;
    x.resize(size);
    y.resize(size);
    dx.resize(size);
    dy.resize(size);
  }
  x[i] = line.point.x;
  y[i] = line.point.y;
  dx[i] = line.direction.x;
  dy[i] = line.direction.y;
}

std::size_t EdgeLineFinder::lineNear(const Segment& s) const {
  constexpr std::size_t kBlock = Places::kBlock;
  const std::size_t count = lines_.size();
  // As EdgeLine::distanceTo, a block of lines at a time and without branches.
  for (std::size_t first = 0; first < count; first += kBlock) {
    const float* x = places_.x.data() + first;
    const float* y = places_.y.data() + first;
    const float* dx = places_.dx.data() + first;
    const float* dy = places_.dy.data() + first;
    int far[kBlock];
    int allFar = 1;
    for (std::size_t k = 0; k < kBlock; ++k) {
      const float toA = std::abs(dx[k] * (s.a.y - y[k]) - dy[k] * (s.a.x - x[k]));
      const float toB = std::abs(dx[k] * (s.b.y - y[k]) - dy[k] * (s.b.x - x[k]));
      far[k] = (toA > kOnLine) | (toB > kOnLine);
      allFar &= far[k];
    }
    if (allFar)
      continue;
    for (std::size_t k = 0; k < kBlock && first + k < count; ++k) {
      if (!far[k])
        return first + k;
    }
  }
  return count;
}

void EdgeLineFinder::joinSegments(const Settings& settings) {
  std::sort(segments_.begin(), segments_.end(),
            [](const Segment& a, const Segment& b) { return a.length > b.length; });
  lines_.clear();
  places_.clear();
  fits_.clear();
  owners_.clear();
  for (const Segment& s : segments_) {
    const std::size_t home = lineNear(s);
    if (home == lines_.size()) {
      lines_.emplace_back();
      fits_.emplace_back();
    }
    // Each end stands for half the segment; the line follows all of them.
    fits_[home].add(s.a, s.length / 2);
    fits_[home].add(s.b, s.length / 2);
    fits_[home].place(lines_[home]);
    places_.set(home, lines_[home]);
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
