/*
 * Hands out up to `capacity` BGRA buffers of one size, creating each only when no returned one is
 * free. State holds the size, the count and the free list under one mutex. The pool and every
 * outstanding buffer's deleter share State. A buffer released after the pool is destroyed still
 * goes back to a live free list, and State's destructor deletes whatever is on that list at the
 * end.
 */
#include "platform/av/PixelBufferPool.h"

#include <mutex>
#include <vector>

namespace platform::av {

struct PixelBufferPool::State {
  int width;
  int height;
  int capacity;
  mutable std::mutex mutex;
  std::vector<PixelBuffer*> free;
  // Counts buffers ever created and never goes down, so buffers in use are this count minus the
  // free list's length.
  int allocated = 0;

  ~State() {
    for (PixelBuffer* buffer : free)
      delete buffer;
  }
};

PixelBufferPool::PixelBufferPool(int width, int height, int capacity)
    : state_(std::make_shared<State>()) {
  state_->width = width;
  state_->height = height;
  state_->capacity = capacity;
}

std::shared_ptr<PixelBuffer> PixelBufferPool::makeBuffer() {
  // A non-positive size yields no buffer and leaves the count unchanged.
  if (state_->width <= 0 || state_->height <= 0)
    return nullptr;
  PixelBuffer* buffer = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->free.empty()) {
      buffer = state_->free.back();
      state_->free.pop_back();
    } else if (state_->allocated < state_->capacity) {
      // Reserves a slot under the lock; the allocation itself happens after the lock is released.
      ++state_->allocated;
    } else {
      return nullptr;
    }
  }
  if (!buffer)
    buffer = new PixelBuffer(state_->width, state_->height, kCVPixelFormatType_32BGRA);
  // The deleter returns the buffer to the free list instead of deleting it. Capturing state_ by
  // value keeps State alive for as long as this buffer is held.
  return std::shared_ptr<PixelBuffer>(buffer, [state = state_](PixelBuffer* returned) {
    std::lock_guard lock(state->mutex);
    state->free.push_back(returned);
  });
}

int PixelBufferPool::width() const {
  return state_->width;
}
int PixelBufferPool::height() const {
  return state_->height;
}
int PixelBufferPool::capacity() const {
  return state_->capacity;
}

int PixelBufferPool::buffersAllocated() const {
  std::lock_guard lock(state_->mutex);
  return state_->allocated;
}

int PixelBufferPool::buffersInUse() const {
  std::lock_guard lock(state_->mutex);
  // E.g. 5 allocated with 2 on the free list gives 3 in use.
  return state_->allocated - static_cast<int>(state_->free.size());
}

}  // namespace platform::av
