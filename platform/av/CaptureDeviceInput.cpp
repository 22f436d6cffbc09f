/*
 * Ties a device's source open count to the life of an input. make retains the source, fails with
 * code -11814 when no device is given or with the open's own error, and the destructor releases
 * it.
 */
#include "platform/av/CaptureDeviceInput.h"

namespace platform::av {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::make(std::shared_ptr<CaptureDevice> device,
                                                             foundation::Error* error) {
  if (!device) {
    if (error)
      *error = {"AVFoundationErrorDomain", -11814, "No capture device was given."};
    return nullptr;
  }
  if (auto failure = device->retainSource()) {
    if (error)
      *error = *failure;
    return nullptr;
  }
  return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(std::move(device)));
}

CaptureDeviceInput::~CaptureDeviceInput() {
  device_->releaseSource();
}

}  // namespace platform::av
