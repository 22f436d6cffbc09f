#include "platform/vision/OutlineRefinement.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

constexpr int kSamples = 40;
constexpr int kLeastStep = 24;  // summed over three channels and three pixels along the side
constexpr int kMostReach = 16;

// Colour summed over the pixel at p and its neighbours one step along the side either way.
cv::Vec3i colourAt(const cv::Mat& bgra, cv::Point2f p, cv::Point2f along) {
  cv::Vec3i sum(0, 0, 0);
  for (int k = -1; k <= 1; ++k) {
    const cv::Vec4b v =
        bgra.at<cv::Vec4b>(nearestPixel(p + along * static_cast<float>(k), bgra.size()));
    sum += cv::Vec3i(v[0], v[1], v[2]);
  }
  return sum;
}

// Where across the side, at `base`, the colour changes most; false when nowhere clearly.
bool edgeAcross(const cv::Mat& bgra, cv::Point2f base, cv::Point2f along, cv::Point2f normal,
                int reach, cv::Point2f& edge) {
  std::array<int, 2 * kMostReach + 1> steps{};
  cv::Vec3i previous = colourAt(bgra, base - normal * static_cast<float>(reach + 1), along);
  int best = 0;
  for (int t = -reach; t <= reach; ++t) {
    const cv::Vec3i colour = colourAt(bgra, base + normal * static_cast<float>(t), along);
    const cv::Vec3i change = colour - previous;
    const int step = std::abs(change[0]) + std::abs(change[1]) + std::abs(change[2]);
    steps[static_cast<std::size_t>(t + reach)] = step;
    if (step > steps[static_cast<std::size_t>(best)])
      best = t + reach;
    previous = colour;
  }
  const auto at = static_cast<std::size_t>(best);
  if (steps[at] < kLeastStep)
    return false;
  // The step between t-1 and t lies at t - 0.5; a parabola through its neighbours places it.
  float offset = 0;
  if (best > 0 && best < 2 * reach) {
    const float l = static_cast<float>(steps[at - 1]);
    const float c = static_cast<float>(steps[at]);
    const float r = static_cast<float>(steps[at + 1]);
    const float curve = l - 2 * c + r;
    if (curve < 0)
      offset = std::clamp(0.5f * (l - r) / curve, -0.5f, 0.5f);
  }
  edge = base + normal * (static_cast<float>(best - reach) - 0.5f + offset);
  return true;
}

}  // namespace

void refineOutline(const cv::Mat& bgra, float reach, std::array<cv::Point2f, 4>& corners) {
  const int steps = std::clamp(static_cast<int>(std::ceil(reach)), 1, kMostReach);
  std::array<cv::Point2f, 4> points;
  std::array<cv::Point2f, 4> directions;
  std::vector<cv::Point2f> edges;
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f a = corners[k];
    const cv::Point2f b = corners[(k + 1) % 4];
    const cv::Point2f d = unit(b - a);
    const cv::Point2f normal(-d.y, d.x);
    points[k] = a;
    directions[k] = d;
    edges.clear();
    for (int i = 0; i < kSamples; ++i) {
      // Clear of rounded corners, which bend away from the straight sides.
      const float t = 0.1f + 0.8f * static_cast<float>(i) / (kSamples - 1);
      cv::Point2f edge;
      if (edgeAcross(bgra, a + (b - a) * t, d, normal, steps, edge))
        edges.push_back(edge);
    }
    if (edges.size() < kSamples / 3)
      continue;
    cv::Vec4f fitted;
    cv::fitLine(edges, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
    directions[k] = cv::Point2f(fitted[0], fitted[1]);
    points[k] = cv::Point2f(fitted[2], fitted[3]);
  }
  std::array<cv::Point2f, 4> refined;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t before = (k + 3) % 4;
    if (!intersect(points[before], directions[before], points[k], directions[k], refined[k]) ||
        length(refined[k] - corners[k]) > 2 * reach + 2) {
      return;
    }
  }
  corners = refined;
}

}  // namespace platform::vision
