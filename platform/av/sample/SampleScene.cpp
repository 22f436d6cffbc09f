#include "platform/av/sample/SampleScene.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

namespace platform::av::sample {

namespace {

cv::Scalar randomColour(cv::RNG& rng) {
  return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
}

// A table with things on it: paper, pens, cables, printed matter, edges of other objects.
void drawClutter(cv::Mat& image, cv::RNG& rng) {
  const int w = image.cols;
  const int h = image.rows;
  const cv::Scalar base(rng.uniform(40, 200), rng.uniform(40, 200), rng.uniform(40, 200));
  image.setTo(base);
  for (int y = 0; y < h; y += 4) {  // wood grain
    const double shade = 12 * std::sin(y / (9.0 + rng.uniform(0, 3)));
    cv::line(image, {0, y}, {w, y + rng.uniform(-20, 20)}, base + cv::Scalar::all(shade), 2);
  }
  const int count = rng.uniform(25, 45);
  // Sized by the shorter side, as documents are, so that portrait views too hold no clutter of
  // a document's size.
  const int shortSide = std::min(w, h);
  for (int i = 0; i < count; ++i) {
    const cv::Point centre(rng.uniform(0, w), rng.uniform(0, h));
    const int size = rng.uniform(shortSide / 30, shortSide / 5);
    switch (rng.uniform(0, 5)) {
      case 0: {
        // Smaller than any document the camera screen would take.
        const cv::RotatedRect box(centre, cv::Size2f(size * 1.3f, size * 0.9f),
                                  static_cast<float>(rng.uniform(0, 180)));
        cv::Point2f p[4];
        box.points(p);
        std::vector<cv::Point> poly(p, p + 4);
        cv::fillConvexPoly(image, poly, randomColour(rng), cv::LINE_AA);
        break;
      }
      case 1:
        cv::circle(image, centre, size / 2, randomColour(rng), cv::FILLED, cv::LINE_AA);
        break;
      case 2:
        cv::line(image, centre, centre + cv::Point(rng.uniform(-w, w), rng.uniform(-h, h)),
                 randomColour(rng), rng.uniform(2, 8), cv::LINE_AA);
        break;
      case 3:
        cv::putText(image, "Receipt 0042 TOTAL 17.90", centre, cv::FONT_HERSHEY_SIMPLEX,
                    size / 60.0 + 0.4, randomColour(rng), 2, cv::LINE_AA);
        break;
      default:
        cv::ellipse(image, centre, {size, size / 3}, rng.uniform(0, 180), 0, 360, randomColour(rng),
                    rng.uniform(2, 6), cv::LINE_AA);
        break;
    }
  }
  // Long straight edges across the whole view, as a table edge or a laptop would give.
  for (int i = 0; i < 3; ++i) {
    const cv::Point a(rng.uniform(0, w), 0);
    const cv::Point b(rng.uniform(0, w), h);
    cv::line(image, a, b, randomColour(rng), rng.uniform(3, 10), cv::LINE_AA);
  }
}

Corners placeDocument(int w, int h, cv::RNG& rng) {
  const float shortSide = static_cast<float>(std::min(w, h));
  const float length = shortSide * static_cast<float>(rng.uniform(0.62, 0.9));
  const float breadth = length * 540.0f / 856.0f;
  const double turn = rng.uniform(-8.0, 8.0) * CV_PI / 180;
  const cv::Point2f centre(w * static_cast<float>(rng.uniform(0.42, 0.58)),
                           h * static_cast<float>(rng.uniform(0.42, 0.58)));
  const std::array<cv::Point2f, 4> local{
      cv::Point2f(-length / 2, -breadth / 2), cv::Point2f(length / 2, -breadth / 2),
      cv::Point2f(length / 2, breadth / 2), cv::Point2f(-length / 2, breadth / 2)};
  Corners corners;
  const float jitter = length * 0.03f;
  for (std::size_t i = 0; i < 4; ++i) {
    const cv::Point2f p = local[i];
    corners[i] = centre +
                 cv::Point2f(static_cast<float>(p.x * std::cos(turn) - p.y * std::sin(turn)),
                             static_cast<float>(p.x * std::sin(turn) + p.y * std::cos(turn))) +
                 cv::Point2f(static_cast<float>(rng.uniform(-jitter, jitter)),
                             static_cast<float>(rng.uniform(-jitter, jitter)));
    corners[i].x = std::clamp(corners[i].x, 4.0f, w - 5.0f);
    corners[i].y = std::clamp(corners[i].y, 4.0f, h - 5.0f);
  }
  return corners;
}

}  // namespace

SampleScene::SampleScene(int width, int height, std::uint64_t scene) : scene_(scene) {
  cv::RNG rng(scene * 7919 + 17);
  background_.create(std::max(1, height), std::max(1, width), CV_8UC3);
  drawClutter(background_, rng);
  noise_.create(background_.size(), CV_8SC3);
  rng.fill(noise_, cv::RNG::NORMAL, 0, 5);
  placement_ = placeDocument(background_.cols, background_.rows, rng);
}

std::optional<Corners> SampleScene::render(DocumentKind kind, std::int64_t motion,
                                           cv::Mat& bgra) const {
  cv::Mat frame = background_.clone();
  std::optional<Corners> corners;
  const cv::Mat& document = documentImage(kind);
  if (!document.empty()) {
    // A wobble of a few pixels that never leaves the view.
    const double phase = static_cast<double>(motion) * 0.21 + static_cast<double>(scene_);
    const cv::Point2f shift(static_cast<float>(4 * std::sin(phase)),
                            static_cast<float>(3 * std::cos(phase * 1.3)));
    Corners moved;
    for (std::size_t i = 0; i < 4; ++i) {
      moved[i] = placement_[i] + shift;
      moved[i].x = std::clamp(moved[i].x, 0.0f, frame.cols - 1.0f);
      moved[i].y = std::clamp(moved[i].y, 0.0f, frame.rows - 1.0f);
    }
    const std::array<cv::Point2f, 4> flat{
        cv::Point2f(0, 0), cv::Point2f(static_cast<float>(document.cols), 0),
        cv::Point2f(static_cast<float>(document.cols), static_cast<float>(document.rows)),
        cv::Point2f(0, static_cast<float>(document.rows))};
    const cv::Mat warp = cv::getPerspectiveTransform(flat.data(), moved.data());
    cv::warpPerspective(document, frame, warp, frame.size(), cv::INTER_LINEAR,
                        cv::BORDER_TRANSPARENT);
    corners = moved;
  }
  // Added in place, without a wider working copy of the frame.
  cv::add(frame, noise_, frame, cv::noArray(), CV_8U);
  cv::GaussianBlur(frame, frame, {3, 3}, 0.8);
  cv::cvtColor(frame, bgra, cv::COLOR_BGR2BGRA);
  return corners;
}

}  // namespace platform::av::sample
