#pragma once

#include <memory>

#include <opencv2/imgproc.hpp>

#include "platform/av/PixelBuffer.h"
#include "platform/vision/ImageRequestHandler.h"

namespace platform::vision {

// A BGRA pixel buffer holding `image` (BGR or BGRA).
inline std::shared_ptr<av::PixelBuffer> pixelBufferOf(const cv::Mat& image) {
  auto buffer = av::PixelBuffer::make(image.cols, image.rows);
  cv::Mat target(image.rows, image.cols, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow());
  if (image.channels() == 4) {
    image.copyTo(target);
  } else {
    cv::cvtColor(image, target, cv::COLOR_BGR2BGRA);
  }
  return buffer;
}

// Performs one request on `buffer` and answers the perform's error.
template <typename RequestType>
std::optional<foundation::Error> performOn(const std::shared_ptr<av::PixelBuffer>& buffer,
                                           const std::shared_ptr<RequestType>& request) {
  return ImageRequestHandler(buffer).perform({request});
}

}  // namespace platform::vision
