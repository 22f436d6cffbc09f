#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/av/FrameSource.h"

namespace platform::av {

// Frames drawn by code (tests, the demo's sample documents). `render` draws frame number `index`
// into a BGRA image of the source's size and answers false once there are no more frames.
class ProgrammaticSource final : public FrameSource {
 public:
  using Render = std::function<bool(cv::Mat& bgra, std::int64_t index)>;

  ProgrammaticSource(int width, int height, Render render,
                     dispatch::Duration frameInterval = dispatch::Duration(0));

  std::optional<foundation::Error> open() override;
  void close() override {}
  FrameRead read(cv::Mat& frame) override;
  FrameRead skip() override;
  dispatch::Duration frameInterval() const override { return interval_; }

  // Frames read or skipped so far; any thread.
  std::int64_t framesProduced() const { return next_.load(); }

 private:
  int width_;
  int height_;
  Render render_;
  dispatch::Duration interval_;
  std::atomic<std::int64_t> next_{0};
};

}  // namespace platform::av
