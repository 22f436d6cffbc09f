/*
 * Tests capture devices: discovery of registered devices by type, media and position, the
 * configuration lock that gates focus changes, how a focus change reaches a frame source, and the
 * errors an input gives for a device it cannot open. Devices come either from the sample document
 * camera or straight from `CaptureDevice::make` over a frame source. One test letters sample
 * documents on a second thread while the main thread lays out and draws text, so both run at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/av/CaptureDeviceDiscoverySession.h"
#include "platform/av/CaptureDeviceInput.h"
#include "platform/av/VideoCaptureSource.h"
#include "platform/av/sample/SampleDocument.h"
#include "platform/av/sample/SampleDocumentCamera.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/TextLayout.h"

namespace platform::av {
namespace {

// The camera types every discovery session here asks for.
const std::vector<DeviceType> kCameraTypes{DeviceType::builtInWideAngleCamera,
                                           DeviceType::builtInDualCamera,
                                           DeviceType::builtInTrueDepthCamera};

TEST(CaptureDevice, DiscoveryFindsRegisteredDevicesByTypeAndPosition) {
  auto camera = sample::SampleDocumentCamera::make(320, 240);
  auto back = camera->makeDevice();
  // A front device whose source draws nothing and reports every frame as read, with locked as its
  // one focus mode.
  auto front = CaptureDevice::make(
      {"front",
       "Front",
       DeviceType::builtInTrueDepthCamera,
       DevicePosition::front,
       {FocusMode::locked}},
      std::make_shared<ProgrammaticSource>(8, 8, [](cv::Mat&, std::int64_t) { return true; }));
  // Registration is global, so both devices are unregistered at the end and the last session
  // checks they are gone.
  CaptureDevice::registerDevice(back);
  CaptureDevice::registerDevice(front);
  const auto contains = [](const auto& list, const auto& device) {
    return std::find(list.begin(), list.end(), device) != list.end();
  };
  // Filtered to the back position, so the front device is left out.
  CaptureDeviceDiscoverySession backs(kCameraTypes, MediaType::video, DevicePosition::back);
  EXPECT_TRUE(contains(backs.devices(), back));
  EXPECT_FALSE(contains(backs.devices(), front));
  // An unspecified position matches devices of either position.
  CaptureDeviceDiscoverySession any(kCameraTypes, MediaType::video, DevicePosition::unspecified);
  EXPECT_TRUE(contains(any.devices(), front));
  // Asking for audio media finds nothing among these video cameras.
  CaptureDeviceDiscoverySession audio(kCameraTypes, MediaType::audio, DevicePosition::back);
  EXPECT_TRUE(audio.devices().empty());
  CaptureDevice::unregisterDevice(back);
  CaptureDevice::unregisterDevice(front);
  CaptureDeviceDiscoverySession after(kCameraTypes, MediaType::video, DevicePosition::back);
  EXPECT_FALSE(contains(after.devices(), back));
}

// The sample camera letters its documents on the camera's thread while the main thread lays
// out and draws text of its own.
TEST(CaptureDevice, SampleDocumentsAreLetteredWhileTextIsLaidOutElsewhere) {
  // Renders each document kind on a second thread while the text work below runs.
  std::thread camera([] {
    for (const auto kind : {sample::DocumentKind::passport, sample::DocumentKind::idFront,
                            sample::DocumentKind::idBack})
      EXPECT_FALSE(sample::documentImage(kind).empty());
  });
  const gfx::Font font = gfx::Font::systemFont(14);
  // Forty rounds of text layout and drawing overlap the sample rendering.
  for (int i = 0; i < 40; ++i) {
    const auto layout = gfx::TextLayout::make("Scan front of card " + std::to_string(i), font);
    gfx::Canvas::make(200, 30)->drawText(*layout, {0, 0}, gfx::Color::black());
    EXPECT_GT(layout->size().width, 0);
  }
  camera.join();
}

TEST(CaptureDevice, FocusChangesOnlyUnderTheConfigurationLock) {
  auto device = sample::SampleDocumentCamera::make(64, 48)->makeDevice();
  // The sample camera supports continuous autofocus but not plain autofocus.
  ASSERT_TRUE(device->isFocusModeSupported(FocusMode::continuousAutoFocus));
  EXPECT_FALSE(device->isFocusModeSupported(FocusMode::autoFocus));
  // Without the configuration lock even a supported mode is refused.
  EXPECT_FALSE(device->setFocusMode(FocusMode::continuousAutoFocus));
  // lockForConfiguration gives an empty result on success; a second call while locked gives an
  // error with a description.
  ASSERT_FALSE(device->lockForConfiguration());
  auto second = device->lockForConfiguration();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->localizedDescription.empty());
  // Even under the lock an unsupported mode is refused.
  EXPECT_FALSE(device->setFocusMode(FocusMode::autoFocus));
  EXPECT_TRUE(device->setFocusMode(FocusMode::continuousAutoFocus));
  device->unlockForConfiguration();
  // The mode set under the lock stays after unlocking.
  EXPECT_EQ(device->focusMode(), FocusMode::continuousAutoFocus);
}

// A camera that notes the focus it is asked for.
class FocusNotingSource final : public FrameSource {
 public:
  // One entry per focusContinuously call, in order: true turns continuous focus on, false off.
  std::vector<bool> requests;
  std::optional<foundation::Error> open() override { return std::nullopt; }
  void close() override {}
  // Reads and skips report the stream ended at once; only the focus calls matter here.
  FrameRead read(cv::Mat&) override { return FrameRead::ended; }
  FrameRead skip() override { return FrameRead::ended; }
  dispatch::Duration frameInterval() const override { return dispatch::Duration(0); }
  void focusContinuously(bool on) override { requests.push_back(on); }
};

TEST(CaptureDevice, AChangedFocusModeReachesTheSource) {
  auto source = std::make_shared<FocusNotingSource>();
  auto device = CaptureDevice::make({"noting", "Noting"}, source);
  // Refused without the lock, so the source hears nothing.
  EXPECT_FALSE(device->setFocusMode(FocusMode::continuousAutoFocus));
  ASSERT_FALSE(device->lockForConfiguration());
  EXPECT_FALSE(device->setFocusMode(FocusMode::autoFocus));
  EXPECT_TRUE(device->setFocusMode(FocusMode::continuousAutoFocus));
  EXPECT_TRUE(device->setFocusMode(FocusMode::locked));
  device->unlockForConfiguration();
  // Continuous autofocus sent true and locked sent false; the two refused calls sent nothing.
  EXPECT_EQ(source->requests, (std::vector<bool>{true, false}));
}

TEST(CaptureDeviceInput, ADeviceThatCannotBeOpenedGivesADescribedError) {
  // A missing file and a missing camera device must each fail with the path inside the error's
  // description.
  for (const auto& [kind, path] :
       {std::pair{VideoCaptureSource::Kind::file, std::string("/nonexistent/clip.mp4")},
        std::pair{VideoCaptureSource::Kind::v4l2Camera, std::string("/dev/video-missing")}}) {
    auto device =
        CaptureDevice::make({path, "Missing"}, std::make_shared<VideoCaptureSource>(kind, path));
    foundation::Error error;
    // make returns null and fills the error through the pointer.
    EXPECT_FALSE(CaptureDeviceInput::make(device, &error));
    EXPECT_NE(error.localizedDescription.find(path), std::string::npos) << error.description();
  }
  foundation::Error error;
  // A null device also fails with a non-empty description.
  EXPECT_FALSE(CaptureDeviceInput::make(nullptr, &error));
  EXPECT_FALSE(error.localizedDescription.empty());
}

}  // namespace
}  // namespace platform::av
