#pragma once

#include <atomic>
#include <memory>

namespace kandorell {

// Whether the capture screen counts frames. The main queue sets it; the frame queue reads it
// too, so that a frame seen while scanning is off is handed on without its pixels: frames that
// queue up behind a busy main queue then hold no camera buffers. Copies share one switch.
class ScanSwitch {
 public:
  ScanSwitch& operator=(bool on) {
    on_->store(on);
    return *this;
  }
  operator bool() const { return on_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> on_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace kandorell
