#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/av/PixelBuffer.h"
#include "platform/av/SampleBufferDelegate.h"
#include "platform/vision/Request.h"

namespace kandorell {

// The capture screen's side on the camera's frame queue: one document-rectangle detection a
// frame, whose results and frame are handed on. It holds nothing of the screen, so frames that
// keep coming can neither keep the screen alive nor be the last to let it go off the main queue.
class CaptureFrameDelegate : public platform::av::SampleBufferDelegate {
 public:
  using PixelBufferRef = std::shared_ptr<const platform::av::PixelBuffer>;
  // Called on the frame queue with the finished request's results and the frame.
  using Delivery = std::function<void(const std::optional<platform::vision::Observations>& results,
                                      const PixelBufferRef& pixelBuffer)>;

  explicit CaptureFrameDelegate(Delivery deliverRectangles)
      : deliverRectangles_(std::move(deliverRectangles)) {}

  void captureOutput(platform::av::VideoDataOutput& output,
                     const platform::av::SampleBuffer& sampleBuffer,
                     platform::av::CaptureConnection& connection) override;

 private:
  void detectRectangle(const PixelBufferRef& pixelBuffer) const;

  Delivery deliverRectangles_;
};

}  // namespace kandorell
