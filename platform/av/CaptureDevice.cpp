/*
 * Keeps a process-wide list of devices made by code and adds the V4L2 cameras found in /dev on
 * each call to allDevices. Each device has three independent kinds of state: a configuration lock
 * (locked_ under mutex_), an open count for its frame source (sourceHolders_ under sourceMutex_),
 * and an owner token that a session sets with claim and then polls.
 */
#include "platform/av/CaptureDevice.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/av/VideoCaptureSource.h"

namespace platform::av {

namespace {

// Guards the registry vector; the vector is a function-local static, so it is built on first use.
std::mutex registryMutex;
std::vector<std::shared_ptr<CaptureDevice>>& registry() {
  static std::vector<std::shared_ptr<CaptureDevice>> devices;
  return devices;
}

// Starts at 1, so no token ever equals the owner_ value 0 of a device that was never claimed.
std::atomic<std::uint64_t> nextOwnerToken{1};

// A V4L2 node that captures video (not a metadata or output node), with its card name.
std::optional<std::string> videoCaptureCardName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  // The descriptor is only used for this capability query and is closed before the result is
  // checked.
  v4l2_capability capability{};
  const bool ok = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
  ::close(fd);
  if (!ok)
    return std::nullopt;
  // With V4L2_CAP_DEVICE_CAPS set, device_caps describes this node alone, not the whole hardware;
  // this is what turns away a camera's metadata node.
  const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS)
                                 ? capability.device_caps
                                 : capability.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE))
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(capability.card));
}

std::vector<std::shared_ptr<CaptureDevice>> v4l2Cameras() {
  std::vector<std::string> paths;
  std::error_code error;
  // The error_code overload turns a missing or unreadable /dev into no cameras instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
    const std::string name = entry.path().filename().string();
    // Prefix test: both video0 and video10 match.
    if (name.rfind("video", 0) == 0)
      paths.push_back(entry.path().string());
  }
  // The sort is by text, so /dev/video10 comes before /dev/video2.
  std::sort(paths.begin(), paths.end());
  std::vector<std::shared_ptr<CaptureDevice>> devices;
  for (const auto& path : paths) {
    auto card = videoCaptureCardName(path);
    if (!card)
      continue;
    // The description's defaults make every V4L2 camera a back wide-angle device with the locked
    // and continuous focus modes.
    CaptureDevice::Description description;
    description.uniqueID = path;
    description.localizedName = *card;
    devices.push_back(CaptureDevice::make(
        description,
        std::make_shared<VideoCaptureSource>(VideoCaptureSource::Kind::v4l2Camera, path)));
  }
  return devices;
}

}  // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::make(Description description,
                                                   std::shared_ptr<FrameSource> source) {
  if (!source)
    return nullptr;
  return std::shared_ptr<CaptureDevice>(
      new CaptureDevice(std::move(description), std::move(source)));
}

void CaptureDevice::registerDevice(std::shared_ptr<CaptureDevice> device) {
  if (!device)
    return;
  std::lock_guard lock(registryMutex);
  registry().push_back(std::move(device));
}

void CaptureDevice::unregisterDevice(const std::shared_ptr<CaptureDevice>& device) {
  std::lock_guard lock(registryMutex);
  // Removes every entry equal to this pointer, so a device registered twice is removed completely.
  std::erase(registry(), device);
}

// The registry is copied under the lock and /dev is scanned outside it. Each call makes new
// objects for the V4L2 cameras, so two calls give separate devices for the same camera, and those
// devices share no lock, open count or owner.
std::vector<std::shared_ptr<CaptureDevice>> CaptureDevice::allDevices() {
  std::vector<std::shared_ptr<CaptureDevice>> devices;
  {
    std::lock_guard lock(registryMutex);
    devices = registry();
  }
  for (auto& camera : v4l2Cameras())
    devices.push_back(std::move(camera));
  return devices;
}

// No lock here: description_ is only set in the constructor. This lets setFocusMode call it while
// it holds mutex_.
bool CaptureDevice::isFocusModeSupported(FocusMode mode) const {
  return std::find(description_.focusModes.begin(), description_.focusModes.end(), mode) !=
         description_.focusModes.end();
}

FocusMode CaptureDevice::focusMode() const {
  std::lock_guard lock(mutex_);
  return focusMode_;
}

std::optional<foundation::Error> CaptureDevice::lockForConfiguration() {
  std::lock_guard lock(mutex_);
  // The lock cannot be taken twice, even by the same holder.
  if (locked_) {
    return foundation::Error{
        "AVFoundationErrorDomain", -11817,
        "The device " + description_.localizedName + " is being configured by another client."};
  }
  locked_ = true;
  return std::nullopt;
}

// This does not check that the caller took the lock.
void CaptureDevice::unlockForConfiguration() {
  std::lock_guard lock(mutex_);
  locked_ = false;
}

bool CaptureDevice::setFocusMode(FocusMode mode) {
  {
    std::lock_guard lock(mutex_);
    if (!locked_ || !isFocusModeSupported(mode))
      return false;
    // focusMode() shows the new mode before the source below has received it.
    focusMode_ = mode;
  }
  // Waits for a frame being read, so not under the configuration mutex.
  std::lock_guard lock(sourceMutex_);
  source_->focusContinuously(mode == FocusMode::continuousAutoFocus);
  return true;
}

std::optional<foundation::Error> CaptureDevice::retainSource() {
  std::lock_guard lock(sourceMutex_);
  // The source opens only when the count goes from 0 to 1; a failed open leaves the count at 0, so
  // the next retain tries again.
  if (sourceHolders_ == 0) {
    if (auto failure = source_->open())
      return failure;
  }
  ++sourceHolders_;
  return std::nullopt;
}

void CaptureDevice::releaseSource() {
  std::lock_guard lock(sourceMutex_);
  // Example: two inputs raise the count to 2; the first release leaves the source open, and the
  // second closes it.
  if (--sourceHolders_ == 0)
    source_->close();
}

std::uint64_t CaptureDevice::claim() {
  const std::uint64_t token = nextOwnerToken++;
  // This overwrites any earlier owner without a check, so the older session's isClaimedBy becomes
  // false and its loop stops.
  owner_.store(token);
  return token;
}

}  // namespace platform::av
