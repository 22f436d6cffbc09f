#include "platform/av/VideoCaptureSource.h"

#include <opencv2/imgproc.hpp>

#include <vector>

namespace platform::av {

VideoCaptureSource::VideoCaptureSource(Kind kind, std::string path)
    : kind_(kind), path_(std::move(path)) {}

std::optional<foundation::Error> VideoCaptureSource::open() {
  if (capture_.isOpened())
    return std::nullopt;
  // Only the backends that read this kind of path: any backend would also ask the camera
  // libraries (gphoto2 enumerates every USB device, and leaks the list) on each failed open.
  const auto backends = kind_ == Kind::v4l2Camera ? std::vector{cv::CAP_V4L2}
                                                  : std::vector{cv::CAP_FFMPEG, cv::CAP_IMAGES};
  bool opened = false;
  for (const int backend : backends) {
    try {
      opened = capture_.open(path_, backend);
    } catch (const cv::Exception&) {
      opened = false;
    }
    if (opened)
      break;
  }
  if (!opened) {
    return foundation::Error{"AVFoundationErrorDomain", -11814,
                             "Cannot open the video device " + path_ + "."};
  }
  // Cameras pace themselves; files are played at their own rate.
  const double fps = kind_ == Kind::file ? capture_.get(cv::CAP_PROP_FPS) : 0;
  interval_ =
      dispatch::Duration(kind_ == Kind::v4l2Camera ? 0.0 : (fps > 0 ? 1.0 / fps : 1.0 / 30));
  applyFocus();
  return std::nullopt;
}

void VideoCaptureSource::focusContinuously(bool on) {
  continuousFocus_ = on;
  applyFocus();
}

// OpenCV passes the auto-focus property on as V4L2_CID_FOCUS_AUTO; a camera without that
// control refuses it, which changes nothing.
void VideoCaptureSource::applyFocus() {
  if (kind_ != Kind::v4l2Camera || !continuousFocus_ || !capture_.isOpened())
    return;
  try {
    capture_.set(cv::CAP_PROP_AUTOFOCUS, *continuousFocus_ ? 1 : 0);
  } catch (const cv::Exception&) {
  }
}

void VideoCaptureSource::close() {
  capture_.release();
}

FrameRead VideoCaptureSource::read(cv::Mat& frame) {
  try {
    if (!capture_.isOpened() || !capture_.read(decoded_) || decoded_.empty())
      return FrameRead::ended;
    switch (decoded_.channels()) {
      case 1:
        cv::cvtColor(decoded_, frame, cv::COLOR_GRAY2BGRA);
        break;
      case 3:
        cv::cvtColor(decoded_, frame, cv::COLOR_BGR2BGRA);
        break;
      case 4:
        decoded_.copyTo(frame);
        break;
      default:
        return FrameRead::ended;
    }
  } catch (const cv::Exception&) {
    return FrameRead::ended;
  }
  return FrameRead::frame;
}

FrameRead VideoCaptureSource::skip() {
  try {
    return capture_.isOpened() && capture_.grab() ? FrameRead::frame : FrameRead::ended;
  } catch (const cv::Exception&) {
    return FrameRead::ended;
  }
}

}  // namespace platform::av
