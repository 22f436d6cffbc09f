#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "flow/capture/ScanSwitch.h"
#include "platform/av/PixelBuffer.h"
#include "platform/av/SampleBufferDelegate.h"
#include "platform/vision/DetectRectanglesRequest.h"
#include "platform/vision/Request.h"

namespace kandorell {

// The capture screen's side on the camera's frame queue: one document-rectangle detection a
// frame, whose results and frame are handed on. It holds nothing of the screen, so frames that
// keep coming can neither keep the screen alive nor be the last to let it go off the main queue.
// While scanning is off no frame can count or be cropped, so only the results go on, without
// the frame.
class CaptureFrameDelegate : public platform::av::SampleBufferDelegate {
 public:
  using PixelBufferRef = std::shared_ptr<const platform::av::PixelBuffer>;
  // Called on the frame queue with the finished request's results and the frame (absent while
  // scanning is off).
  using Delivery = std::function<void(const std::optional<platform::vision::Observations>& results,
                                      const PixelBufferRef& pixelBuffer)>;

  CaptureFrameDelegate(ScanSwitch scanning, Delivery deliverRectangles);

  void captureOutput(platform::av::VideoDataOutput& output,
                     const platform::av::SampleBuffer& sampleBuffer,
                     platform::av::CaptureConnection& connection) override;

 private:
  void detectRectangle(const PixelBufferRef& pixelBuffer);

  ScanSwitch scanning_;
  Delivery deliverRectangles_;
  // Set up once and performed on every frame; the frame queue is serial.
  std::shared_ptr<platform::vision::DetectRectanglesRequest> rectangleRequest_;
};

}  // namespace kandorell
