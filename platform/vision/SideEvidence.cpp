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
bool washedOut(const std::uint8_t* u, const std::uint8_t* v) {
  return u[0] >= kWashedOut && u[1] >= kWashedOut && u[2] >= kWashedOut && v[0] >= kWashedOut &&
         v[1] >= kWashedOut && v[2] >= kWashedOut;
}

int colourDifference(const std::uint8_t* u, const std::uint8_t* v) {
  return std::abs(u[0] - v[0]) + std::abs(u[1] - v[1]) + std::abs(u[2] - v[2]);
}

enum class Sample { washedOut, edge, none };

// Samples of whether an edge runs through points across a unit normal, placed a block at a time:
// first where each looks (the colour a step and a wide step out on either side, the gradient on
// the point and a pixel to either side), in arrays the compiler fills on vectors, then what each
// finds there.
class SampleBlock {
 public:
  static constexpr int kSize = 64;

  SampleBlock(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f normal,
              float threshold)
      : gradient_(gradient),
        colours_(bgr.ptr<std::uint8_t>()),
        magnitude_(gradient.magnitude().ptr<float>()),
        size_(gradient.width(), gradient.height()),
        colourStep_(static_cast<int>(bgr.step)),
        normal_(normal),
        step_(normal * kStepReach),
        wide_(normal * kWideReach),
        threshold_(threshold) {}

  // Places the samples at position(i) for i from `first`, `count` of them (at most kSize).
  template <typename Position>
  void place(int first, int count, Position position) {
    for (int k = 0; k < count; ++k) {
      const cv::Point2f p = position(first + k);
      near_[0][k] = colourAt(p - step_);
      near_[1][k] = colourAt(p + step_);
      far_[0][k] = colourAt(p - wide_);
      far_[1][k] = colourAt(p + wide_);
      for (int offset = -1; offset <= 1; ++offset)
        on_[offset + 1][k] = gradientAt(p + normal_ * static_cast<float>(offset));
    }
  }

  // What the placed sample k finds.
  Sample at(int k) const {
    const std::uint8_t* before = colours_ + near_[0][k];
    const std::uint8_t* after = colours_ + near_[1][k];
    if (washedOut(before, after))
      return Sample::washedOut;
    if (colourDifference(before, after) < kContrast ||
        colourDifference(colours_ + far_[0][k], colours_ + far_[1][k]) < kContrast) {
      return Sample::none;
    }
    for (const auto& pixels : on_) {
      const int q = pixels[k];
      if (magnitude_[q] >= threshold_ && std::abs(gradient_.alignmentAt(q, normal_)) >= kAcross)
        return Sample::edge;
    }
    return Sample::none;
  }

 private:
  // Offsets of the nearest pixels to q, in the colour image's bytes and in the gradient's pixels.
  int colourAt(cv::Point2f q) const {
    const cv::Point c = nearestPixel(q, size_);
    return c.y * colourStep_ + c.x * 3;
  }
  int gradientAt(cv::Point2f q) const {
    const cv::Point c = nearestPixel(q, size_);
    return c.y * size_.width + c.x;
  }

  const ColourGradient& gradient_;
  const std::uint8_t* colours_;
  const float* magnitude_;
  cv::Size size_;
  int colourStep_;
  cv::Point2f normal_;
  cv::Point2f step_;
  cv::Point2f wide_;
  float threshold_;
  int near_[2][kSize];
  int far_[2][kSize];
  int on_[3][kSize];
};

}  // namespace

bool edgeAt(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f p, cv::Point2f along,
            float threshold) {
  SampleBlock block(gradient, bgr, cv::Point2f(-along.y, along.x), threshold);
  block.place(0, 1, [&](int) { return p; });
  return block.at(0) == Sample::edge;
}

float edgeShare(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b,
                float threshold, int samples) {
  const float span = length(b - a);
  if (span < 1)
    return 0;
  if (samples <= 0)
    samples = std::max(2, static_cast<int>(span));
  const cv::Point2f d = (b - a) * (1 / span);
  SampleBlock block(gradient, bgr, cv::Point2f(-d.y, d.x), threshold);
  const cv::Point2f ab = b - a;
  int found = 0;
  for (int first = 0; first < samples; first += SampleBlock::kSize) {
    const int count = std::min(SampleBlock::kSize, samples - first);
    block.place(first, count, [&](int i) {
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
      return a + ab * t;
    });
    for (int k = 0; k < count; ++k)
      found += block.at(k) == Sample::edge ? 1 : 0;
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
  SampleBlock block(gradient, bgr, cv::Point2f(-d.y, d.x), threshold);
  const cv::Point2f ab = b - a;
  int found = 0;
  int unknown = 0;
  int gap = 0;
  int leadingGap = -1;
  // Both ends must reach the corners, and no stretch in between may be long: a side that breaks
  // either rule is given up as soon as it does.
  const int endGap = samples / 8 + 1;
  const int longestGap = samples / 6 + 2;
  for (int first = 0; first < samples; first += SampleBlock::kSize) {
    const int count = std::min(SampleBlock::kSize, samples - first);
    block.place(first, count, [&](int i) {
      const float t = 0.03f + 0.94f * (static_cast<float>(i) + 0.5f) / static_cast<float>(samples);
      return a + ab * t;
    });
    for (int k = 0; k < count; ++k) {
      const Sample sample = block.at(k);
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
  }
  const int known = samples - unknown;
  if (2 * known < samples || leadingGap < 0 || gap > endGap)
    return 0;
  return static_cast<float>(found) / static_cast<float>(known);
}

}  // namespace platform::vision
