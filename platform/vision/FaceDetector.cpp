/*
 * Runs the shared dlib frontal face detector on a greyscale image, first rescaling it so its long
 * side falls between 700 and 1400 pixels, then maps the found boxes back to the caller's pixels.
 * The engine keeps the detector and a working image for reuse between calls, and the mutex lets
 * only one search use them at a time.
 */
#include "platform/vision/FaceDetector.h"

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv.h>

#include <opencv2/imgproc.hpp>

namespace platform::vision {

namespace {
// dlib's detector finds faces of about 80 pixels and more: smaller images are enlarged to
// reach 40-pixel faces, larger ones reduced, which costs time and finds nothing new.
constexpr int kSmallSide = 700;
constexpr int kLargeSide = 1400;
}  // namespace

struct FaceDetector::Engine {
  dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
  cv::Mat working;
};

FaceDetector& FaceDetector::shared() {
  static FaceDetector detector;
  return detector;
}

FaceDetector::FaceDetector() : engine_(std::make_unique<Engine>()) {}
FaceDetector::~FaceDetector() = default;

std::vector<FaceDetector::Face> FaceDetector::detect(const cv::Mat& grey) {
  std::vector<Face> faces;
  // Images under 24 pixels on a side return an empty list before taking the lock.
  if (grey.empty() || grey.cols < 24 || grey.rows < 24)
    return faces;
  std::lock_guard lock(mutex_);
  const int longSide = std::max(grey.cols, grey.rows);
  double scale = 1;
  // Example: a 500-pixel long side gets scale 2, a 2800-pixel one gets 0.5, and 700 to 1400 stays
  // at 1.
  if (longSide < kSmallSide)
    scale = 2;
  if (longSide > kLargeSide)
    scale = static_cast<double>(kLargeSide) / longSide;
  if (scale != 1) {
    cv::resize(grey, engine_->working, cv::Size(), scale, scale,
               scale > 1 ? cv::INTER_LINEAR : cv::INTER_AREA);
  } else {
    grey.copyTo(engine_->working);
  }
  dlib::cv_image<unsigned char> image(cvIplImage(engine_->working));
  std::vector<dlib::rect_detection> found;
  engine_->detector(image, found);
  for (const auto& detection : found) {
    const auto& r = detection.rect;
    // Dividing by the scale maps back: at scale 2, a box with left 100 and width 80 becomes left
    // 50 and width 40.
    faces.push_back(
        {cv::Rect2d(r.left() / scale, r.top() / scale, r.width() / scale, r.height() / scale),
         detection.detection_confidence});
  }
  // Faces are answered left to right by the box's x.
  std::sort(faces.begin(), faces.end(),
            [](const Face& a, const Face& b) { return a.box.x < b.box.x; });
  return faces;
}

}  // namespace platform::vision
