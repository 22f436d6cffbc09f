#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/av/FrameSource.h"
#include "platform/foundation/Error.h"

namespace platform::av {

enum class DeviceType { builtInWideAngleCamera, builtInDualCamera, builtInTrueDepthCamera };
enum class DevicePosition { unspecified, back, front };
enum class MediaType { video, audio };
enum class FocusMode { locked, autoFocus, continuousAutoFocus };

// A camera: a frame source with the properties the camera screen asks about. Devices made by
// code become visible to discovery once registered.
class CaptureDevice {
 public:
  struct Description {
    std::string uniqueID;
    std::string localizedName;
    DeviceType deviceType = DeviceType::builtInWideAngleCamera;
    DevicePosition position = DevicePosition::back;
    std::vector<FocusMode> focusModes{FocusMode::locked, FocusMode::continuousAutoFocus};
  };

  static std::shared_ptr<CaptureDevice> make(Description description,
                                             std::shared_ptr<FrameSource> source);

  // Adds a device to (or takes it from) what discovery sees, beside the V4L2 cameras.
  static void registerDevice(std::shared_ptr<CaptureDevice> device);
  static void unregisterDevice(const std::shared_ptr<CaptureDevice>& device);
  // Every device: the registered ones in order, then the V4L2 cameras found now.
  static std::vector<std::shared_ptr<CaptureDevice>> allDevices();

  const std::string& uniqueID() const { return description_.uniqueID; }
  const std::string& localizedName() const { return description_.localizedName; }
  DeviceType deviceType() const { return description_.deviceType; }
  DevicePosition position() const { return description_.position; }
  bool hasMediaType(MediaType type) const { return type == MediaType::video; }

  bool isFocusModeSupported(FocusMode mode) const;
  FocusMode focusMode() const;
  // Configuration takes the device's lock; it fails while another holder has it.
  std::optional<foundation::Error> lockForConfiguration();
  void unlockForConfiguration();
  // Changes the mode only while the caller holds the configuration lock and the mode is
  // supported, and passes it on to the source (a V4L2 camera's auto focus); answers whether
  // it changed.
  bool setFocusMode(FocusMode mode);

  const std::shared_ptr<FrameSource>& source() const { return source_; }
  // Held by whoever opens or reads the source: a session taking over may overlap the old one.
  std::mutex& sourceMutex() const { return sourceMutex_; }
  // Inputs keep the source open: the first to retain it opens it and the last to release it
  // closes it, so an input made while an older session still reads shares the open source.
  std::optional<foundation::Error> retainSource();
  void releaseSource();

  // The one session that may read the device: a newer start takes it over.
  std::uint64_t claim();
  bool isClaimedBy(std::uint64_t token) const { return owner_.load() == token; }

 private:
  CaptureDevice(Description description, std::shared_ptr<FrameSource> source)
      : description_(std::move(description)), source_(std::move(source)) {}

  Description description_;
  std::shared_ptr<FrameSource> source_;
  mutable std::mutex mutex_;
  mutable std::mutex sourceMutex_;
  int sourceHolders_ = 0;  // under sourceMutex_
  bool locked_ = false;
  FocusMode focusMode_ = FocusMode::locked;
  std::atomic<std::uint64_t> owner_{0};
};

}  // namespace platform::av
