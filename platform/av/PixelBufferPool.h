#pragma once

#include <memory>

#include "platform/av/PixelBuffer.h"

namespace platform::av {

// A fixed set of BGRA buffers of one size, allocated at most once each and reused, so that the
// frame loop allocates nothing per frame. Buffers return when their last holder lets go; the
// pool's state outlives the pool while any buffer is out.
class PixelBufferPool {
 public:
  static constexpr int kDefaultCapacity = 8;

  PixelBufferPool(int width, int height, int capacity = kDefaultCapacity);

  // A free buffer, or absent when all `capacity` buffers are in use. Any thread.
  std::shared_ptr<PixelBuffer> makeBuffer();

  int width() const;
  int height() const;
  int capacity() const;
  int buffersAllocated() const;
  int buffersInUse() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform::av
