/*
 * Produces frames by calling the render callback with a running index. read first sizes the
 * caller's image to the source's BGRA size. skip only advances the index, so a skipped number is
 * never drawn.
 */
#include "platform/av/ProgrammaticSource.h"

namespace platform::av {

ProgrammaticSource::ProgrammaticSource(int width, int height, Render render,
                                       dispatch::Duration frameInterval)
    : width_(width), height_(height), render_(std::move(render)), interval_(frameInterval) {}

std::optional<foundation::Error> ProgrammaticSource::open() {
  // Fails at open rather than at the first read when the size or the callback is missing.
  if (width_ <= 0 || height_ <= 0 || !render_) {
    return foundation::Error{"AVFoundationErrorDomain", -11814,
                             "The frame source has no size or no way to draw frames."};
  }
  return std::nullopt;
}

FrameRead ProgrammaticSource::read(cv::Mat& frame) {
  frame.create(height_, width_, CV_8UC4);
  // The index advances even when render answers false, so the call that ends the source is also
  // counted.
  return render_(frame, next_++) ? FrameRead::frame : FrameRead::ended;
}

FrameRead ProgrammaticSource::skip() {
  ++next_;
  return FrameRead::frame;
}

}  // namespace platform::av
