/*
 * Wraps a SampleScene as a shared camera: render draws a frame of whichever kind is currently
 * shown and records its corners for lastCorners, and makeDevice feeds those frames to a capture
 * device.
 */
#include "platform/av/sample/SampleDocumentCamera.h"

namespace platform::av::sample {

std::shared_ptr<SampleDocumentCamera> SampleDocumentCamera::make(int width, int height,
                                                                 std::uint64_t scene) {
  if (width <= 0 || height <= 0)
    return nullptr;
  // The constructor is private, so make_shared cannot reach it; a width or height of zero or less
  // gives no camera.
  return std::shared_ptr<SampleDocumentCamera>(new SampleDocumentCamera(width, height, scene));
}

std::optional<Corners> SampleDocumentCamera::render(cv::Mat& bgra, std::int64_t index) {
  // The kind is read atomically before drawing; the mutex guards only the recorded corners.
  auto corners = scene_.render(kind_.load(), index, bgra);
  std::lock_guard lock(mutex_);
  last_ = corners;
  return corners;
}

std::optional<Corners> SampleDocumentCamera::lastCorners() const {
  std::lock_guard lock(mutex_);
  return last_;
}

std::shared_ptr<CaptureDevice> SampleDocumentCamera::makeDevice(dispatch::Duration frameInterval) {
  auto source = std::make_shared<ProgrammaticSource>(
      scene_.width(), scene_.height(),
      [weak = weak_from_this()](cv::Mat& bgra, std::int64_t index) {
        auto camera = weak.lock();
        if (!camera)
          return false;
        camera->render(bgra, index);
        return true;
      },
      frameInterval);
  CaptureDevice::Description description;
  description.uniqueID = "sample-document-camera";
  description.localizedName = "Sample document camera";
  return CaptureDevice::make(description, std::move(source));
}

}  // namespace platform::av::sample
