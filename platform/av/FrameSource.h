#pragma once

#include <optional>
#include <string>

#include <opencv2/core/mat.hpp>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Error.h"

namespace platform::av {

enum class FrameRead { frame, ended };

// What stands behind a capture device: a V4L2 camera, a video or image-sequence file, or frames
// made by code. One session reads it at a time, on the session's own thread.
class FrameSource {
 public:
  virtual ~FrameSource() = default;

  // Opens the source for reading; an error a person can read when it cannot be opened.
  virtual std::optional<foundation::Error> open() = 0;
  virtual void close() = 0;
  // The next frame as 8-bit BGRA in the source's own orientation, into `frame` (reused between
  // calls, so a steady source allocates once); `ended` once no more frames will come.
  virtual FrameRead read(cv::Mat& frame) = 0;
  // Passes over one frame without converting it (the frame is going to be dropped).
  virtual FrameRead skip() = 0;
  // The wanted time between frames; zero means as fast as frames can be read.
  virtual dispatch::Duration frameInterval() const = 0;
  // Asks a camera to keep itself in focus, or to stop; sources without a focus control
  // ignore it. Called with the device's source mutex held, before or after `open`.
  virtual void focusContinuously(bool) {}
};

}  // namespace platform::av
