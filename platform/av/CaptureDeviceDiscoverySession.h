#pragma once

#include <memory>
#include <vector>

#include "platform/av/CaptureDevice.h"

namespace platform::av {

// The devices of the given types (in the order of the types) with the given media and position;
// `unspecified` takes every position. V4L2 cameras count as back wide-angle cameras.
class CaptureDeviceDiscoverySession {
 public:
  CaptureDeviceDiscoverySession(std::vector<DeviceType> deviceTypes, MediaType mediaType,
                                DevicePosition position);

  const std::vector<std::shared_ptr<CaptureDevice>>& devices() const { return devices_; }

 private:
  std::vector<std::shared_ptr<CaptureDevice>> devices_;
};

}  // namespace platform::av
