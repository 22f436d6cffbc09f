#pragma once

#include <memory>

#include "platform/av/CaptureDevice.h"
#include "platform/foundation/Error.h"

namespace platform::av {

// A device opened as a session's input; the device stays open while any input holds it.
class CaptureDeviceInput {
 public:
  // Opens the device; absent, with the reason in `error` when given, for a device that cannot
  // be opened (a missing file, a camera that is gone or busy).
  static std::shared_ptr<CaptureDeviceInput> make(std::shared_ptr<CaptureDevice> device,
                                                  foundation::Error* error = nullptr);
  ~CaptureDeviceInput();
  CaptureDeviceInput(const CaptureDeviceInput&) = delete;
  CaptureDeviceInput& operator=(const CaptureDeviceInput&) = delete;

  const std::shared_ptr<CaptureDevice>& device() const { return device_; }

 private:
  explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}
  std::shared_ptr<CaptureDevice> device_;
};

}  // namespace platform::av
