#include "platform/av/CaptureDeviceInput.h"

namespace platform::av {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::make(std::shared_ptr<CaptureDevice> device,
                                                             foundation::Error* error) {
  if (!device) {
    if (error)
      *error = {"AVFoundationErrorDomain", -11814, "No capture device was given."};
    return nullptr;
  }
  std::unique_lock lock(device->sourceMutex());
  if (auto failure = device->source()->open()) {
    if (error)
      *error = *failure;
    return nullptr;
  }
  lock.unlock();
  return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(std::move(device)));
}

}  // namespace platform::av
