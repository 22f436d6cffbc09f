#include "flow/capture/CaptureFrameDelegate.h"

#include "platform/foundation/Console.h"
#include "platform/vision/DetectRectanglesRequest.h"
#include "platform/vision/ImageRequestHandler.h"

namespace kandorell {

namespace vision = platform::vision;

void CaptureFrameDelegate::captureOutput(platform::av::VideoDataOutput&,
                                         const platform::av::SampleBuffer& sampleBuffer,
                                         platform::av::CaptureConnection&) {
  const auto pixelBuffer = platform::av::CMSampleBufferGetImageBuffer(sampleBuffer);
  if (!pixelBuffer) {
    platform::foundation::print("\"unable to get image from sample buffer\"");
    return;
  }
  detectRectangle(pixelBuffer);
}

void CaptureFrameDelegate::detectRectangle(const PixelBufferRef& pixelBuffer) const {
  auto request = std::make_shared<vision::DetectRectanglesRequest>(
      [this, pixelBuffer](vision::Request& done,
                          const std::optional<platform::foundation::Error>&) {
        deliverRectangles_(done.results(), pixelBuffer);
      });
  request->minimumAspectRatio = 0.0f;
  request->maximumAspectRatio = 1.6f;
  request->minimumSize = 0.3f;
  request->maximumObservations = 1;
  // A failed detection changes nothing.
  vision::ImageRequestHandler(pixelBuffer, {}).perform({request});
}

}  // namespace kandorell
