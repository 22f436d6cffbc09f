#pragma once

#include <optional>
#include <string>

#include <opencv2/videoio.hpp>

#include "platform/av/FrameSource.h"

namespace platform::av {

// A camera or file read through OpenCV: a V4L2 device node ("/dev/video0"), a video file, or an
// image sequence given as a printf pattern ("frames/%03d.png").
class VideoCaptureSource final : public FrameSource {
 public:
  enum class Kind { v4l2Camera, file };

  VideoCaptureSource(Kind kind, std::string path);

  std::optional<foundation::Error> open() override;
  void close() override;
  FrameRead read(cv::Mat& frame) override;
  FrameRead skip() override;
  dispatch::Duration frameInterval() const override { return interval_; }
  // Sets the V4L2 auto-focus control where the camera has one; files have none.
  void focusContinuously(bool on) override;

 private:
  Kind kind_;
  std::string path_;
  cv::VideoCapture capture_;
  cv::Mat decoded_;
  dispatch::Duration interval_{1.0 / 30};
  std::optional<bool> continuousFocus_;  // absent: the camera's own setting

  void applyFocus();
};

}  // namespace platform::av
