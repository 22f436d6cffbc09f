/*
 * Wraps the handler's pixel buffer or bitmap in a BGRA cv::Mat over its own bytes, then runs each
 * request on that matrix in order. Each request's completion runs before the next request starts,
 * and perform answers the first error. The matrix borrows memory held by the handler's shared
 * pointers, so it stays valid only while the handler keeps them.
 */
#include "platform/vision/ImageRequestHandler.h"

#include <exception>

namespace platform::vision {

namespace {

// Every image problem shares this domain and code; only the message tells them apart.
foundation::Error invalidImage(std::string what) {
  return foundation::Error{"VisionErrorDomain", 14, std::move(what)};
}

}  // namespace

ImageRequestHandler::ImageRequestHandler(std::shared_ptr<const av::PixelBuffer> pixelBuffer,
                                         Options)
    : pixelBuffer_(std::move(pixelBuffer)) {}

ImageRequestHandler::ImageRequestHandler(std::shared_ptr<const gfx::Bitmap> image, Options)
    : bitmap_(std::move(image)) {}

std::optional<foundation::Error> ImageRequestHandler::image(cv::Mat& bgra) const {
  if (pixelBuffer_) {
    if (pixelBuffer_->pixelFormatType() != av::kCVPixelFormatType_32BGRA) {
      return invalidImage("The pixel buffer is not in the 32-bit BGRA format.");
    }
    bgra = cv::Mat(pixelBuffer_->height(), pixelBuffer_->width(), CV_8UC4,
                   const_cast<std::uint8_t*>(pixelBuffer_->baseAddress()),
                   pixelBuffer_->bytesPerRow());
  } else if (bitmap_) {
    // The bytes must cover every row, so 100 rows at 400 bytes each need at least 40000.
    if (bitmap_->bytes().size() <
        bitmap_->bytesPerRow() * static_cast<std::size_t>(bitmap_->height())) {
      return invalidImage("The image's pixels are incomplete.");
    }
    bgra = cv::Mat(bitmap_->height(), bitmap_->width(), CV_8UC4,
                   const_cast<std::uint8_t*>(bitmap_->bytes().data()), bitmap_->bytesPerRow());
  } else {
    return invalidImage("There is no image to analyse.");
  }
  if (bgra.empty())
    return invalidImage("The image is empty.");
  return std::nullopt;
}

std::optional<foundation::Error> ImageRequestHandler::perform(
    const std::vector<std::shared_ptr<Request>>& requests) {
  cv::Mat bgra;
  // The image is checked once. If it is unusable, every request gets that same error in its
  // completion and is not analysed.
  const auto unusable = image(bgra);
  std::optional<foundation::Error> failure;
  for (const auto& request : requests) {
    if (!request)
      continue;
    // Results are cleared first, so a request that fails keeps nothing from an earlier perform.
    request->results_.reset();
    std::optional<foundation::Error> error = unusable;
    if (!error) {
      Observations found;
      try {
        error = request->analyse(bgra, found);
      } catch (const std::exception& exception) {
        error = foundation::Error{"VisionErrorDomain", 3,
                                  std::string("The analysis failed: ") + exception.what()};
      }
      if (!error)
        request->results_ = std::move(found);
    }
    if (request->completionHandler_)
      request->completionHandler_(*request, error);
    // Later errors reach only their own completions.
    if (error && !failure)
      failure = error;
  }
  return failure;
}

}  // namespace platform::vision
