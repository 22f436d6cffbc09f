#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <opencv2/core/mat.hpp>

#include "platform/av/CaptureConnection.h"
#include "platform/av/CaptureDevice.h"
#include "platform/av/PixelBufferPool.h"
#include "platform/av/SampleBufferDelegate.h"
#include "platform/dispatch/DispatchQueue.h"

namespace platform::av {

inline const std::string kCVPixelBufferPixelFormatTypeKey = "PixelFormatType";

// Hands frames to a delegate on its queue as BGRA pixel buffers from a pool of 8. With late
// frames discarded (the default) a frame that arrives while the delegate is still busy is
// dropped, never queued; when every buffer is held elsewhere, new frames are dropped too.
class VideoDataOutput : public std::enable_shared_from_this<VideoDataOutput> {
 public:
  static std::shared_ptr<VideoDataOutput> make();

  // Only {kCVPixelBufferPixelFormatTypeKey: kCVPixelFormatType_32BGRA} (or nothing) is
  // supported; a session refuses an output with any other settings.
  void setVideoSettings(std::map<std::string, std::uint32_t> settings);
  const std::map<std::string, std::uint32_t>& videoSettings() const { return settings_; }
  bool hasSupportedSettings() const;

  bool alwaysDiscardsLateVideoFrames() const { return discardsLate_.load(); }
  void setAlwaysDiscardsLateVideoFrames(bool discard) { discardsLate_.store(discard); }

  // The delegate is held weakly; frames go to `queue`, which the output keeps.
  void setSampleBufferDelegate(std::weak_ptr<SampleBufferDelegate> delegate,
                               std::shared_ptr<dispatch::DispatchQueue> queue);

  // The video connection, present once the output belongs to a session with a video input.
  std::shared_ptr<CaptureConnection> connectionWithMediaType(MediaType type) const;

  // The newest frame handed to the delegate (for a preview), or absent.
  std::shared_ptr<PixelBuffer> latestPixelBuffer() const;
  // Buffers allocated so far by the output's current pool (at most 8).
  int pixelBuffersAllocated() const;

  // From the session: connects the output, and offers it one frame in the source's
  // orientation (any thread; returns at once).
  void attachConnection(std::shared_ptr<CaptureConnection> connection);
  void offer(const cv::Mat& bgra, double presentationTime);
  // A free buffer of the last frame's size when that frame went out unturned, so that the
  // source can draw the next one straight into it; absent otherwise.
  std::shared_ptr<PixelBuffer> bufferToDrawInto();
  // Offers a frame drawn into a buffer from `bufferToDrawInto`, without copying it.
  void offer(std::shared_ptr<PixelBuffer> drawn, double presentationTime);
  // Whether the next offered frame would be dropped anyway (lets the session skip decoding).
  bool wouldDrop() const;

 private:
  VideoDataOutput() = default;
  std::shared_ptr<PixelBuffer> bufferFor(int width, int height);
  // Hands `buffer` to the delegate's queue; `lock` holds `mutex_`.
  void deliver(std::shared_ptr<PixelBuffer> buffer, double presentationTime,
               std::unique_lock<std::mutex> lock);

  std::map<std::string, std::uint32_t> settings_{
      {kCVPixelBufferPixelFormatTypeKey, kCVPixelFormatType_32BGRA}};
  std::atomic<bool> discardsLate_{true};
  std::atomic<bool> delegateBusy_{false};

  mutable std::mutex mutex_;
  std::weak_ptr<SampleBufferDelegate> delegate_;
  std::shared_ptr<dispatch::DispatchQueue> queue_;
  std::shared_ptr<CaptureConnection> connection_;
  std::shared_ptr<PixelBufferPool> pool_;
  std::shared_ptr<PixelBuffer> latest_;
  bool drawsInPlace_ = false;  // the last frame needed no turn
};

}  // namespace platform::av
