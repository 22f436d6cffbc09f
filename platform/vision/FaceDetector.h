#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <opencv2/core.hpp>

namespace platform::vision {

// The process's one HOG face detector (building one costs a third of a second); one search at
// a time.
class FaceDetector {
 public:
  struct Face {
    cv::Rect2d box;  // pixels of the given image, origin top left
    double score = 0;
  };

  static FaceDetector& shared();
  ~FaceDetector();

  std::vector<Face> detect(const cv::Mat& grey);

 private:
  FaceDetector();
  struct Engine;
  std::mutex mutex_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace platform::vision
