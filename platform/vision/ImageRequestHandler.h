#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/av/PixelBuffer.h"
#include "platform/foundation/Error.h"
#include "platform/gfx/Bitmap.h"
#include "platform/vision/Request.h"

namespace platform::vision {

// Performs requests on one image, synchronously on the caller's thread. The image is analysed
// as stored (no orientation is applied).
class ImageRequestHandler {
 public:
  // Options of the call; none of them changes the analysis here.
  using Options = std::map<std::string, std::string>;

  ImageRequestHandler(std::shared_ptr<const av::PixelBuffer> pixelBuffer, Options options = {});
  ImageRequestHandler(std::shared_ptr<const gfx::Bitmap> image, Options options = {});

  // Runs each request in order and calls its completion before the next; answers the first
  // failure (an unusable image, a request that could not run), or absent.
  std::optional<foundation::Error> perform(const std::vector<std::shared_ptr<Request>>& requests);

 private:
  std::optional<foundation::Error> image(cv::Mat& bgra) const;

  std::shared_ptr<const av::PixelBuffer> pixelBuffer_;
  std::shared_ptr<const gfx::Bitmap> bitmap_;
};

}  // namespace platform::vision
