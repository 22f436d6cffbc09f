#include "core/FaceDetection.h"

#include "core/FaceCrop.h"
#include "platform/foundation/Console.h"
#include "platform/vision/DetectFaceCaptureQualityRequest.h"
#include "platform/vision/ImageRequestHandler.h"

namespace kandorell {

namespace gfx = platform::gfx;
namespace vision = platform::vision;

void FaceDetection::faceDetection(const std::shared_ptr<const gfx::Image>& document) {
  if (!document)
    return;
  // A round trip through PNG gives one bitmap of scale 1, so detection and crop share a pixel
  // space whatever the document's scale.
  const auto png = document->pngData();
  if (!png)
    return;
  const auto working = gfx::Image::fromData(*png);
  if (!working)
    return;
  const auto bitmap = working->cgImage();
  if (!bitmap)
    return;

  // The handler runs the completion before perform returns, while this detector is alive.
  auto request = std::make_shared<vision::DetectFaceCaptureQualityRequest>(
      [this, working](vision::Request& finished, const auto&) {
        const auto& results = finished.results();
        if (!results || results->empty())
          return;
        for (const auto& observation : *results) {
          if (!observation->as<vision::FaceObservation>())
            return;
        }
        const gfx::Size size = working->size();
        for (const auto& observation : *results) {
          const auto* face = observation->as<vision::FaceObservation>();
          const auto& cgImage = working->cgImage();
          if (!cgImage)
            continue;
          auto crop =
              cgImage->cropped(faceCropRectangle(face->boundingBox(), size.width, size.height));
          if (!crop)
            continue;
          detectedFaces.push_back(gfx::Image::make(std::move(crop)));
        }
      });
  vision::ImageRequestHandler handler(bitmap, {});
  if (auto error = handler.perform({request}))
    platform::foundation::print(error->description());
}

}  // namespace kandorell
