/*
 * Handles camera frames on the serial frame queue. Each frame's image buffer goes through one
 * rectangle-detection request set up in the constructor. The results, together with the frame
 * while scanning is on, are handed to the delivery callback the capture screen supplied.
 */
#include "flow/capture/CaptureFrameDelegate.h"

#include "platform/foundation/Console.h"
#include "platform/vision/ImageRequestHandler.h"

namespace kandorell {

namespace vision = platform::vision;

CaptureFrameDelegate::CaptureFrameDelegate(ScanSwitch scanning, Delivery deliverRectangles)
    : scanning_(std::move(scanning)),
      deliverRectangles_(std::move(deliverRectangles)),
      rectangleRequest_(std::make_shared<vision::DetectRectanglesRequest>()) {
  // These limits narrow detection to large rectangles within the given aspect range.
  rectangleRequest_->minimumAspectRatio = 0.0f;
  rectangleRequest_->maximumAspectRatio = 1.6f;
  rectangleRequest_->minimumSize = 0.3f;
  // At most one observation is returned, which is why the screen reads only the front result.
  rectangleRequest_->maximumObservations = 1;
}

void CaptureFrameDelegate::captureOutput(platform::av::VideoDataOutput&,
                                         const platform::av::SampleBuffer& sampleBuffer,
                                         platform::av::CaptureConnection&) {
  const auto pixelBuffer = platform::av::CMSampleBufferGetImageBuffer(sampleBuffer);
  // A frame without an image buffer is skipped, and the delivery callback is not called for it.
  if (!pixelBuffer) {
    platform::foundation::print("\"unable to get image from sample buffer\"");
    return;
  }
  detectRectangle(pixelBuffer);
}

void CaptureFrameDelegate::detectRectangle(const PixelBufferRef& pixelBuffer) {
  // A failed detection leaves no results, which changes nothing.
  vision::ImageRequestHandler(pixelBuffer, {}).perform({rectangleRequest_});
  // perform runs synchronously on the frame queue, so the results read here belong to this frame.
  // The switch is read now, so a frame seen while scanning is off goes out without its pixels.
  deliverRectangles_(rectangleRequest_->results(), scanning_ ? pixelBuffer : nullptr);
}

}  // namespace kandorell
