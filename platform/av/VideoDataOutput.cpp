/*
 * Copies each offered BGRA frame into a pool buffer, turned upright for the connection's
 * orientation, and posts it with its time to the delegate's queue. Both offer forms stop early
 * when late frames are discarded and the delegate is busy, or when no queue or connection is
 * attached. The mutex guards the settings, delegate, queue, connection, pool and latest frame. The
 * busy flag and the discard switch are atomics read without the lock. Once a frame has gone out
 * unturned, the source may draw the next one into a pool buffer and offer it without a copy.
 */
#include "platform/av/VideoDataOutput.h"

#include <opencv2/core.hpp>

namespace platform::av {

namespace {

enum class Turn { none, clockwise, counterclockwise, half };

// What makes a frame of this shape upright for the connection: landscape frames are turned for a
// portrait connection and for the camera held the other way round.
Turn turnFor(int cols, int rows, VideoOrientation orientation) {
  // Portrait and square frames are never turned, whatever the orientation; e.g. 1080x1920 gives
  // none.
  if (cols <= rows)
    return Turn::none;
  switch (orientation) {
    case VideoOrientation::portrait:
      return Turn::clockwise;
    case VideoOrientation::portraitUpsideDown:
      return Turn::counterclockwise;
    case VideoOrientation::landscapeLeft:
      return Turn::half;
    case VideoOrientation::landscapeRight:
      return Turn::none;
  }
  // Reached only for a value outside the four listed orientations.
  return Turn::none;
}

}  // namespace

std::shared_ptr<VideoDataOutput> VideoDataOutput::make() {
  return std::shared_ptr<VideoDataOutput>(new VideoDataOutput());
}

void VideoDataOutput::setVideoSettings(std::map<std::string, std::uint32_t> settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

bool VideoDataOutput::hasSupportedSettings() const {
  std::lock_guard lock(mutex_);
  // An empty map has nothing to reject, so it counts as supported.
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
  // Only video has a connection, and the check needs no lock.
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
  // The atomic flags are checked first, without taking the mutex.
  if (discardsLate_.load() && delegateBusy_.load())
    return true;
  std::lock_guard lock(mutex_);
  return !queue_ || !connection_;
}

std::shared_ptr<PixelBuffer> VideoDataOutput::bufferFor(int width, int height) {
  // Called with mutex_ held. A change of frame size replaces the pool. Buffers still out from the
  // old pool go back to its own State, and pixelBuffersAllocated then counts only the new pool.
  if (!pool_ || pool_->width() != width || pool_->height() != height) {
    pool_ = std::make_shared<PixelBufferPool>(width, height);
  }
  return pool_->makeBuffer();
}

std::shared_ptr<PixelBuffer> VideoDataOutput::bufferToDrawInto() {
  std::lock_guard lock(mutex_);
  if (!drawsInPlace_ || !pool_)
    return nullptr;
  // Absent also when every pool buffer is held elsewhere.
  return pool_->makeBuffer();
}

void VideoDataOutput::offer(const cv::Mat& bgra, double presentationTime) {
  if (bgra.empty() || bgra.type() != CV_8UC4)
    return;
  // Dropped before locking and before any copy, so a busy delegate costs no work.
  if (discardsLate_.load() && delegateBusy_.load())
    return;

  std::unique_lock lock(mutex_);
  if (!queue_ || !connection_)
    return;
  const Turn turn = turnFor(bgra.cols, bgra.rows, connection_->videoOrientation());
  const bool quarterTurn = turn == Turn::clockwise || turn == Turn::counterclockwise;
  // E.g. a 1920x1080 frame on a portrait connection turns clockwise into a buffer 1080 wide and
  // 1920 high.
  const int width = quarterTurn ? bgra.rows : bgra.cols;
  const int height = quarterTurn ? bgra.cols : bgra.rows;
  auto buffer = bufferFor(width, height);
  if (!buffer)
    return;

  // Wraps the pool buffer's memory with its row stride. Because size and type already match, the
  // rotate or copy writes straight into the buffer.
  cv::Mat target(height, width, CV_8UC4, buffer->baseAddress(), buffer->bytesPerRow());
  switch (turn) {
    case Turn::clockwise:
      cv::rotate(bgra, target, cv::ROTATE_90_CLOCKWISE);
      break;
    case Turn::counterclockwise:
      cv::rotate(bgra, target, cv::ROTATE_90_COUNTERCLOCKWISE);
      break;
    case Turn::half:
      cv::rotate(bgra, target, cv::ROTATE_180);
      break;
    case Turn::none:
      bgra.copyTo(target);
      break;
  }
  // Remembered for bufferToDrawInto, which offers a buffer only after an unturned frame.
  drawsInPlace_ = turn == Turn::none;
  // The lock is moved in so deliver can release it after copying the guarded members.
  deliver(std::move(buffer), presentationTime, std::move(lock));
}

void VideoDataOutput::offer(std::shared_ptr<PixelBuffer> drawn, double presentationTime) {
  if (!drawn || (discardsLate_.load() && delegateBusy_.load()))
    return;
  std::unique_lock lock(mutex_);
  if (!queue_ || !connection_)
    return;
  // A buffer handed out before the orientation changed has the unturned shape and now needs a
  // turn.
  if (turnFor(drawn->width(), drawn->height(), connection_->videoOrientation()) != Turn::none) {
    // The connection turned since the buffer was handed out: the frame is turned as it is copied.
    lock.unlock();
    offer(cv::Mat(drawn->height(), drawn->width(), CV_8UC4, drawn->baseAddress(),
                  drawn->bytesPerRow()),
          presentationTime);
    return;
  }
  deliver(std::move(drawn), presentationTime, std::move(lock));
}

void VideoDataOutput::deliver(std::shared_ptr<PixelBuffer> buffer, double presentationTime,
                              std::unique_lock<std::mutex> lock) {
  // Set under the lock so latestPixelBuffer never sees a half-updated state.
  latest_ = buffer;
  auto queue = queue_;
  auto connection = connection_;
  auto delegate = delegate_;
  // The queue, connection and delegate are copied under the lock, so the posted task never touches
  // guarded members.
  lock.unlock();

  // Set before posting so a frame offered meanwhile is dropped. The task clears it after the
  // delegate returns, or at once if the delegate is gone.
  delegateBusy_.store(true);
  // shared_from_this keeps the output alive until the task runs. The sample holds the pool buffer,
  // which returns to the pool once the task and any holder the delegate kept let go.
  queue->async([self = shared_from_this(), delegate = std::move(delegate),
                sample = SampleBuffer(std::move(buffer), presentationTime),
                connection = std::move(connection)] {
    if (auto receiver = delegate.lock())
      receiver->captureOutput(*self, sample, *connection);
    self->delegateBusy_.store(false);
  });
}

}  // namespace platform::av
