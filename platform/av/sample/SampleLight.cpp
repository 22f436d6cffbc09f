/*
 * Models the light of one sample view in three parts: a linear falloff across the frame set by the
 * constructor, and an optional soft shadow edge and glare spot placed by castOn. Shadow and glare
 * are each tried up to kAttempts times at random places and dropped when none keeps clear of the
 * given rectangles. gain() combines falloff and shadow at a frame position, while glare() is
 * evaluated in the document's own pixels, so a renderer needs the placement homography to use
 * both.
 */
#include "platform/av/sample/SampleLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform::av::sample {

namespace {

constexpr int kAttempts = 24;

// Maps a point through the homography, dividing by the third coordinate.
cv::Point2f apply(const cv::Matx33d& h, cv::Point2f p) {
  const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
  return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

std::array<cv::Point2f, 4> cornersOf(const cv::Rect2f& r) {
  return {r.tl(), cv::Point2f(r.x + r.width, r.y), r.br(), cv::Point2f(r.x, r.y + r.height)};
}

// Zero when the point lies inside the rectangle, otherwise the distance to its nearest edge or
// corner.
float distance(cv::Point2f p, const cv::Rect& r) {
  const float dx =
      std::max({static_cast<float>(r.x) - p.x, 0.0f, p.x - static_cast<float>(r.br().x)});
  const float dy =
      std::max({static_cast<float>(r.y) - p.y, 0.0f, p.y - static_cast<float>(r.br().y)});
  return std::hypot(dx, dy);
}

}  // namespace

SampleLight::SampleLight(cv::RNG& rng, cv::Size size) {
  const double angle = rng.uniform(0.0, 2 * CV_PI);
  const float cx = static_cast<float>(std::cos(angle)), cy = static_cast<float>(std::sin(angle));
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // span is the frame's extent along the direction, so falloff_ · p − falloffStart_ runs from 0 to
  // 1 across the frame. For angle 0 on a 1080-wide frame: falloff_ = (1/1080, 0), falloffStart_ =
  // 0, t = x / 1080; for angle π, falloffStart_ = −1 and t = 1 − x / 1080.
  const float span = std::max(1.0f, std::abs(cx) * w + std::abs(cy) * h);
  falloff_ = cv::Point2f(cx, cy) / span;
  falloffStart_ = (std::min(0.0f, cx * w) + std::min(0.0f, cy * h)) / span;
  falloffDepth_ = static_cast<float>(rng.uniform(0.08, 0.3));
}

void SampleLight::castOn(cv::RNG& rng, cv::Size document, const cv::Matx33d& toFrame,
                         const std::vector<cv::Rect>& clear) {
  // Shadow and glare are drawn independently, in about 35% and 40% of views.
  if (rng.uniform(0.0, 1.0) < 0.35)
    castShadow(rng, document, toFrame, clear);
  if (rng.uniform(0.0, 1.0) < 0.4)
    castGlare(rng, document, clear);
}

// Something between the light and the table: the edge of its shadow crosses the document,
// leaving the checked areas in the light.
void SampleLight::castShadow(cv::RNG& rng, cv::Size document, const cv::Matx33d& toFrame,
                             const std::vector<cv::Rect>& clear) {
  const auto corners = cornersOf(
      cv::Rect2f(0, 0, static_cast<float>(document.width), static_cast<float>(document.height)));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const double angle = rng.uniform(0.0, 2 * CV_PI);
    const cv::Point2f normal(static_cast<float>(std::cos(angle)),
                             static_cast<float>(std::sin(angle)));
    const float softness = static_cast<float>(document.width * rng.uniform(0.015, 0.04));
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const cv::Point2f c : corners) {
      low = std::min(low, normal.dot(c));
      high = std::max(high, normal.dot(c));
    }
    // The edge must fall between 15% and 90% of the document's extent along the normal, and every
    // clear area's corners must sit at least four softness widths on the lit side, where the
    // sigmoid in gain() takes under 2% of the shadow's depth (1 / (1 + e⁴) ≈ 0.018).
    float from = low + 0.15f * (high - low);
    for (const cv::Rect& area : clear) {
      for (const cv::Point2f c : cornersOf(area))
        from = std::max(from, normal.dot(c) + 4 * softness);
    }
    const float to = high - 0.1f * (high - low);
    // No room in this direction: try another; after kAttempts failures shadowDepth_ stays 0 and
    // gain() skips the shadow.
    if (from >= to)
      continue;
    // The edge in the document's pixels, then in the frame's.
    const float offset = static_cast<float>(rng.uniform(from, to));
    const cv::Point2f along(-normal.y, normal.x);
    // Two points a document width either side of the edge's foot, and one a softness width into
    // the shade, are mapped into the frame; the perspective keeps the edge straight, and the
    // shaded point turns the frame normal towards the shade.
    const cv::Point2f onEdge = normal * offset + along * static_cast<float>(document.width);
    const cv::Point2f a = apply(toFrame, onEdge);
    const cv::Point2f b = apply(toFrame, onEdge - along * static_cast<float>(2 * document.width));
    const cv::Point2f shaded = apply(toFrame, normal * (offset + softness));
    cv::Point2f frameNormal(a.y - b.y, b.x - a.x);
    frameNormal /= std::max(1e-3f, static_cast<float>(cv::norm(frameNormal)));
    if (frameNormal.dot(shaded - a) < 0)
      frameNormal = -frameNormal;
    // Frame pixels per document pixel along the edge, used to carry the softness into frame
    // pixels.
    const float scale = static_cast<float>(cv::norm(b - a)) / (2 * document.width);
    shadowNormal_ = frameNormal;
    shadowOffset_ = frameNormal.dot(a);
    shadowSoftness_ = std::max(1.0f, softness * scale);
    shadowDepth_ = static_cast<float>(rng.uniform(0.15, 0.35));
    return;
  }
}

// The light's reflection on the document's laminate, off the checked areas.
void SampleLight::castGlare(cv::RNG& rng, cv::Size document, const std::vector<cv::Rect>& clear) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Centres stay within 5–95% of each side, and one is accepted only three sigmas from every
    // clear area, where the spot adds exp(−4.5) ≈ 1.1% of its peak, under one level at the largest
    // peak of 70. With no clear areas the first try is taken.
    const float sigma = static_cast<float>(document.width * rng.uniform(0.03, 0.07));
    const cv::Point2f centre(static_cast<float>(document.width * rng.uniform(0.05, 0.95)),
                             static_cast<float>(document.height * rng.uniform(0.05, 0.95)));
    if (std::all_of(clear.begin(), clear.end(),
                    [&](const cv::Rect& area) { return distance(centre, area) >= 3 * sigma; })) {
      glareCentre_ = centre;
      glareSigma_ = sigma;
      glarePeak_ = static_cast<float>(rng.uniform(30, 70));
      return;
    }
  }
}

float SampleLight::gain(cv::Point2f framePoint) const {
  // Falloff darkens by up to falloffDepth_: a depth of 0.2 leaves 0.8 of the light at the darkest
  // corner.
  const float t = std::clamp(falloff_.dot(framePoint) - falloffStart_, 0.0f, 1.0f);
  float light = 1 - falloffDepth_ * t;
  if (shadowDepth_ > 0) {
    const float d = (shadowNormal_.dot(framePoint) - shadowOffset_) / shadowSoftness_;
    // Far on the lit side (d ≤ −8) the shadow would take under 0.04% of its depth, so the
    // exponential is skipped.
    if (d > -8)
      light *= 1 - shadowDepth_ / (1 + std::exp(-d));
  }
  return light;
}

float SampleLight::glare(cv::Point2f documentPoint) const {
  if (glarePeak_ <= 0)
    return 0;
  const cv::Point2f d = documentPoint - glareCentre_;
  const float r2 = d.dot(d) / (2 * glareSigma_ * glareSigma_);
  // Cut off where exp(−9) leaves under 0.02% of the peak.
  return r2 < 9 ? glarePeak_ * std::exp(-r2) : 0;
}

}  // namespace platform::av::sample
