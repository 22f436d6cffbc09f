#pragma once

#include "platform/av/CaptureConnection.h"
#include "platform/av/SampleBuffer.h"

namespace platform::av {

class VideoDataOutput;

// Receives frames on the output's delegate queue, one at a time.
class SampleBufferDelegate {
 public:
  virtual ~SampleBufferDelegate() = default;
  virtual void captureOutput(VideoDataOutput& output, const SampleBuffer& sampleBuffer,
                             CaptureConnection& connection) = 0;
};

}  // namespace platform::av
