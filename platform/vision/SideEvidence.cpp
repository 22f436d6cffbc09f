#include "platform/vision/SideEvidence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

constexpr float kAcross = 0.9f;  // |cos| of at most about 25° off the side's normal
constexpr int kContrast = 12;    // summed over the colour channels
constexpr float kStepReach = 3;  // pixels out on either side
// A bar (a grid line, a ruled line of print) a few pixels wide has a step at the nearer reach
// but the same colour on both sides of it further out.
constexpr float kWideReach = 6;
constexpr std::uint8_t kWashedOut = 250;

// Glare can wash both sides of an edge out to white: such a stretch says nothing either way.
bool washedOut(const cv::Vec3b& u, const cv::Vec3b& v) {
  return u[0] >= kWashedOut && u[1] >= kWashedOut && u[2] >= kWashedOut && v[0] >= kWashedOut &&
         v[1] >= kWashedOut && v[2] >= kWashedOut;
}

int colourDifference(const cv::Vec3b& u, const cv::Vec3b& v) {
  return std::abs(u[0] - v[0]) + std::abs(u[1] - v[1]) + std::abs(u[2] - v[2]);
}

enum class Sample { washedOut, edge, none };

// The pixel at p, which must lie inside the image.
cv::Point inside(cv::Point2f p) {
  return {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
}

// A side's unit normal and the steps along it to either reach, worked out once for all its samples.
struct Across {
  explicit Across(cv::Point2f n) : normal(n), step(n * kStepReach), wide(n * kWideReach) {}
  cv::Point2f normal;
  cv::Point2f step;
  cv::Point2f wide;
};

// Whether no pixel looked at around p needs clamping: p is away from the image's edge.
bool clearOf(cv::Point2f p, cv::Size size) {
  const float margin = kWideReach + 1;
  return p.x >= margin && p.y >= margin && p.x < static_cast<float>(size.width) - margin &&
         p.y < static_cast<float>(size.height) - margin;
}

// Whether an edge runs through p across the normal; `clear` when no pixel needs clamping. A side
// whose ends are clear has all its samples clear, as they lie between them to well within rounding.
Sample sampleAt(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f p,
                const Across& across, float threshold, bool clear) {
  const cv::Size size(gradient.width(), gradient.height());
  auto pixel = [&](cv::Point2f q) { return clear ? inside(q) : nearestPixel(q, size); };
  const cv::Vec3b& before = bgr.at<cv::Vec3b>(pixel(p - across.step));
  const cv::Vec3b& after = bgr.at<cv::Vec3b>(pixel(p + across.step));
  if (washedOut(before, after))
    return Sample::washedOut;
  const bool step = colourDifference(before, after) >= kContrast &&
                    colourDifference(bgr.at<cv::Vec3b>(pixel(p - across.wide)),
                                     bgr.at<cv::Vec3b>(pixel(p + across.wide))) >= kContrast;
  if (!step)
    return Sample::none;
  for (int offset = -1; offset <= 1; ++offset) {
    const cv::Point q = pixel(p + across.normal * static_cast<float>(offset));
    if (gradient.magnitudeAt(q.x, q.y) >= threshold &&
        std::abs(gradient.alignmentAt(q.x, q.y, across.normal)) >= kAcross) {
      return Sample::edge;
    }
  }
  return Sample::none;
}

}  // namespace

bool edgeAt(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f p, cv::Point2f along,
            float threshold) {
  const cv::Size size(gradient.width(), gradient.height());
  return sampleAt(gradient, bgr, p, Across(cv::Point2f(-along.y, along.x)), threshold,
                  clearOf(p, size)) == Sample::edge;
}

float edgeShare(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b,
                float threshold, int samples) {
  const float span = length(b - a);
  if (span < 1)
    return 0;
  if (samples <= 0)
    samples = std::max(2, static_cast<int>(span));
  const cv::Point2f d = (b - a) * (1 / span);
  const Across across(cv::Point2f(-d.y, d.x));
  const cv::Size size(gradient.width(), gradient.height());
  const bool clear = clearOf(a, size) && clearOf(b, size);
  int found = 0;
  for (int i = 0; i < samples; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
    const cv::Point2f p = a + (b - a) * t;
    found +=
        sampleAt(gradient, bgr, p, across, threshold, clear || clearOf(p, size)) == Sample::edge
            ? 1
            : 0;
  }
  return static_cast<float>(found) / static_cast<float>(samples);
}

ClearestSegment clearestSegment(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a,
                                cv::Point2f da, cv::Point2f b, cv::Point2f db, int reach, int step,
                                float threshold, int samples) {
  ClearestSegment best{a, b};
  for (int i = -reach; i <= reach; i += step) {
    for (int j = -reach; j <= reach; j += step) {
      const cv::Point2f p = a + da * static_cast<float>(i);
      const cv::Point2f q = b + db * static_cast<float>(j);
      const float share = edgeShare(gradient, bgr, p, q, threshold, samples);
      if (share > best.share)
        best = {p, q, share};
    }
  }
  return best;
}

float sideEvidence(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b,
                   float threshold) {
  const float span = length(b - a);
  if (span < 2)
    return 0;
  const int samples = std::max(4, static_cast<int>(span));
  const cv::Point2f d = (b - a) * (1 / span);
  const Across across(cv::Point2f(-d.y, d.x));
  const cv::Size size(gradient.width(), gradient.height());
  const bool clear = clearOf(a, size) && clearOf(b, size);
  int found = 0;
  int unknown = 0;
  int gap = 0;
  int leadingGap = -1;
  // Both ends must reach the corners, and no stretch in between may be long: a side that breaks
  // either rule is given up as soon as it does.
  const int endGap = samples / 8 + 1;
  const int longestGap = samples / 6 + 2;
  for (int i = 0; i < samples; ++i) {
    const float t = 0.03f + 0.94f * (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
    const cv::Point2f p = a + (b - a) * t;
    const Sample sample = sampleAt(gradient, bgr, p, across, threshold, clear || clearOf(p, size));
    if (sample == Sample::washedOut) {
      ++unknown;
      continue;
    }
    const bool onEdge = sample == Sample::edge;
    if (onEdge && leadingGap < 0)
      leadingGap = gap;
    gap = onEdge ? 0 : gap + 1;
    if (gap > longestGap || (leadingGap < 0 && gap > endGap))
      return 0;
    if (onEdge)
      ++found;
  }
  const int known = samples - unknown;
  if (2 * known < samples || leadingGap < 0 || gap > endGap)
    return 0;
  return static_cast<float>(found) / static_cast<float>(known);
}

}  // namespace platform::vision
