#include "platform/av/VideoDataOutput.h"

#include <opencv2/core.hpp>

namespace platform::av {

std::shared_ptr<VideoDataOutput> VideoDataOutput::make() {
  return std::shared_ptr<VideoDataOutput>(new VideoDataOutput());
}

void VideoDataOutput::setVideoSettings(std::map<std::string, std::uint32_t> settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

bool VideoDataOutput::hasSupportedSettings() const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : settings_) {
    if (key != kCVPixelBufferPixelFormatTypeKey || value != kCVPixelFormatType_32BGRA)
      return false;
  }
  return true;
}

void VideoDataOutput::setSampleBufferDelegate(std::weak_ptr<SampleBufferDelegate> delegate,
                                              std::shared_ptr<dispatch::DispatchQueue> queue) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
  queue_ = std::move(queue);
}

std::shared_ptr<CaptureConnection> VideoDataOutput::connectionWithMediaType(MediaType type) const {
  if (type != MediaType::video)
    return nullptr;
  std::lock_guard lock(mutex_);
  return connection_;
}

std::shared_ptr<PixelBuffer> VideoDataOutput::latestPixelBuffer() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

int VideoDataOutput::pixelBuffersAllocated() const {
  std::lock_guard lock(mutex_);
  return pool_ ? pool_->buffersAllocated() : 0;
}

void VideoDataOutput::attachConnection(std::shared_ptr<CaptureConnection> connection) {
  std::lock_guard lock(mutex_);
  connection_ = std::move(connection);
}

bool VideoDataOutput::wouldDrop() const {
  if (discardsLate_.load() && delegateBusy_.load())
    return true;
  std::lock_guard lock(mutex_);
  return !queue_ || !connection_;
}

std::shared_ptr<PixelBuffer> VideoDataOutput::bufferFor(int width, int height) {
  if (!pool_ || pool_->width() != width || pool_->height() != height) {
    pool_ = std::make_shared<PixelBufferPool>(width, height);
  }
  return pool_->makeBuffer();
}

std::shared_ptr<PixelBuffer> VideoDataOutput::bufferToDrawInto() {
  std::lock_guard lock(mutex_);
  if (!drawsInPlace_ || !pool_)
    return nullptr;
  return pool_->makeBuffer();
}

void VideoDataOutput::offer(const cv::Mat& bgra, double presentationTime) {
  if (bgra.empty() || bgra.type() != CV_8UC4)
    return;
  if (discardsLate_.load() && delegateBusy_.load())
    return;

  std::unique_lock lock(mutex_);
  if (!queue_ || !connection_)
    return;
  const VideoOrientation orientation = connection_->videoOrientation();
  const bool landscape = bgra.cols > bgra.rows;
  const bool quarterTurn = landscape && (orientation == VideoOrientation::portrait ||
                                         orientation == VideoOrientation::portraitUpsideDown);
  const bool halfTurn = landscape && orientation == VideoOrientation::landscapeLeft;
  const int width = quarterTurn ? bgra.rows : bgra.cols;
  const int height = quarterTurn ? bgra.cols : bgra.rows;
  auto buffer = bufferFor(width, height);
  if (!buffer)
    return;

  cv::Mat target(height, width, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow());
  if (quarterTurn) {
    cv::rotate(bgra, target,
               orientation == VideoOrientation::portrait ? cv::ROTATE_90_CLOCKWISE
                                                         : cv::ROTATE_90_COUNTERCLOCKWISE);
  } else if (halfTurn) {
    cv::rotate(bgra, target, cv::ROTATE_180);
  } else {
    bgra.copyTo(target);
  }
  drawsInPlace_ = !quarterTurn && !halfTurn;
  deliver(std::move(buffer), presentationTime, std::move(lock));
}

void VideoDataOutput::offer(std::shared_ptr<PixelBuffer> drawn, double presentationTime) {
  if (!drawn || (discardsLate_.load() && delegateBusy_.load()))
    return;
  std::unique_lock lock(mutex_);
  if (!queue_ || !connection_)
    return;
  deliver(std::move(drawn), presentationTime, std::move(lock));
}

void VideoDataOutput::deliver(std::shared_ptr<PixelBuffer> buffer, double presentationTime,
                              std::unique_lock<std::mutex> lock) {
  latest_ = buffer;
  auto queue = queue_;
  auto connection = connection_;
  auto delegate = delegate_;
  lock.unlock();

  delegateBusy_.store(true);
  queue->async([self = shared_from_this(), delegate = std::move(delegate),
                sample = SampleBuffer(std::move(buffer), presentationTime),
                connection = std::move(connection)] {
    if (auto receiver = delegate.lock())
      receiver->captureOutput(*self, sample, *connection);
    self->delegateBusy_.store(false);
  });
}

}  // namespace platform::av
