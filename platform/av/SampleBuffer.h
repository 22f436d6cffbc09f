#pragma once

#include <memory>

#include "platform/av/PixelBuffer.h"

namespace platform::av {

// One delivered frame: its image buffer (which a sample may lack) and its presentation time in
// seconds since the session started.
class SampleBuffer {
 public:
  SampleBuffer(std::shared_ptr<PixelBuffer> imageBuffer, double presentationTime)
      : imageBuffer_(std::move(imageBuffer)), presentationTime_(presentationTime) {}

  const std::shared_ptr<PixelBuffer>& imageBuffer() const { return imageBuffer_; }
  double presentationTime() const { return presentationTime_; }

 private:
  std::shared_ptr<PixelBuffer> imageBuffer_;
  double presentationTime_;
};

// The image buffer of a sample, or absent.
inline std::shared_ptr<PixelBuffer> CMSampleBufferGetImageBuffer(const SampleBuffer& sample) {
  return sample.imageBuffer();
}

}  // namespace platform::av
