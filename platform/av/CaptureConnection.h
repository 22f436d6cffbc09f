#pragma once

#include <atomic>

namespace platform::av {

enum class VideoOrientation { portrait, portraitUpsideDown, landscapeRight, landscapeLeft };

// The link from a session's video input to an output. Sources deliver landscape frames in the
// sensor's own orientation (landscapeRight); a portrait connection turns them upright.
class CaptureConnection {
 public:
  bool isVideoOrientationSupported() const { return true; }
  VideoOrientation videoOrientation() const { return orientation_.load(); }
  void setVideoOrientation(VideoOrientation orientation) { orientation_.store(orientation); }

 private:
  std::atomic<VideoOrientation> orientation_{VideoOrientation::landscapeRight};
};

}  // namespace platform::av
