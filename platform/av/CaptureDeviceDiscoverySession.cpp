/*
 * Filters one snapshot of allDevices, taken at construction. The outer loop runs over the types,
 * so devices are grouped in the order the types were given, and a type listed twice adds its
 * devices twice.
 */
#include "platform/av/CaptureDeviceDiscoverySession.h"

namespace platform::av {

CaptureDeviceDiscoverySession::CaptureDeviceDiscoverySession(std::vector<DeviceType> deviceTypes,
                                                             MediaType mediaType,
                                                             DevicePosition position) {
  const auto all = CaptureDevice::allDevices();
  for (DeviceType type : deviceTypes) {
    for (const auto& device : all) {
      if (device->deviceType() != type || !device->hasMediaType(mediaType))
        continue;
      if (position != DevicePosition::unspecified && device->position() != position)
        continue;
      devices_.push_back(device);
    }
  }
}

}  // namespace platform::av
