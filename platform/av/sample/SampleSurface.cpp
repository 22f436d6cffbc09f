#include "platform/av/sample/SampleSurface.h"

#include <array>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "platform/av/sample/SurfacePhotograph.h"

namespace platform::av::sample {

namespace {

// Photographed wood, stone, cloth, paper, leather and cork from gimp-data, and things on a table
// from opencv-doc. The benchmark's held-out field set uses none of them.
constexpr std::array<const char*, 15> kSurfaces{
    "Wood/wood1.pat",     "Wood/wood2.pat",     "Wood/walnut.pat",
    "Wood/parque1.pat",   "Stone/marble1.pat",  "Stone/granite1.pat",
    "Stone/stone33.pat",  "Fabric/burlap.pat",  "Paper/crinklepaper.pat",
    "Animal/leather.pat", "Wood/corkboard.pat", "fruits.jpg",
    "baboon.jpg",         "board.jpg",          "stuff.jpg"};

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

}  // namespace

void drawSurface(std::uint64_t scene, cv::RNG& rng, cv::Mat& bgr) {
  const cv::Mat& photo = surfacePhotograph(kSurfaces[scene % kSurfaces.size()]);
  if (photo.empty()) {
    drawClutter(bgr, rng);
    return;
  }
  // Turned to the frame's orientation, so the frame shows as much of it as it can.
  cv::Mat source = photo;
  if ((photo.cols > photo.rows) != (bgr.cols > bgr.rows))
    cv::rotate(photo, source, cv::ROTATE_90_CLOCKWISE);
  const double share = rng.uniform(0.7, 1.0);
  const double fit = std::min(static_cast<double>(source.cols) / bgr.cols,
                              static_cast<double>(source.rows) / bgr.rows) *
                     share;
  const cv::Size part(std::max(1, static_cast<int>(bgr.cols * fit)),
                      std::max(1, static_cast<int>(bgr.rows * fit)));
  const cv::Rect where(rng.uniform(0, source.cols - part.width + 1),
                       rng.uniform(0, source.rows - part.height + 1), part.width, part.height);
  cv::resize(source(where), bgr, bgr.size(), 0, 0, fit < 1 ? cv::INTER_LINEAR : cv::INTER_AREA);
}

}  // namespace platform::av::sample
