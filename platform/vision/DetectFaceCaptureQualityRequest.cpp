/*
 * Converts the frame to grey, runs the shared face detector on it, and turns each detected box
 * into an observation in shares of the image with the origin at the lower left, rated by the
 * detector's score.
 */
#include "platform/vision/DetectFaceCaptureQualityRequest.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "platform/vision/FaceDetector.h"

namespace platform::vision {

std::optional<foundation::Error> DetectFaceCaptureQualityRequest::analyse(const cv::Mat& bgra,
                                                                          Observations& out) {
  cv::Mat grey;
  cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
  const double w = grey.cols;
  const double h = grey.rows;
  for (const auto& face : FaceDetector::shared().detect(grey)) {
    // The box clipped to the image, then flipped to an origin at the lower left.
    const double x0 = std::clamp(face.box.x, 0.0, w), x1 = std::clamp(face.box.br().x, 0.0, w);
    const double y0 = std::clamp(face.box.y, 0.0, h), y1 = std::clamp(face.box.br().y, 0.0, h);
    // A box lying wholly outside the image clips to zero width or height and is dropped.
    if (x1 <= x0 || y1 <= y0)
      continue;
    const gfx::Rect box(x0 / w, 1.0 - y1 / h, (x1 - x0) / w, (y1 - y0) / h);
    // A logistic of the score, so any score maps into 0…1: a score of 0 gives 0.5, and 2 gives
    // about 0.88.
    const float quality = static_cast<float>(1 / (1 + std::exp(-face.score)));
    out.push_back(std::make_shared<FaceObservation>(box, quality, quality));
  }
  return std::nullopt;
}

}  // namespace platform::vision
