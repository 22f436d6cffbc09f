#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/MainStoryboard.h"
#include "flow/capture/CaptureViewController.h"
#include "platform/av/CaptureDevice.h"
#include "platform/av/ProgrammaticSource.h"
#include "platform/av/sample/SampleDocumentCamera.h"
#include "platform/av/sample/SampleScene.h"
#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/NavigationController.h"

namespace platform::gfx {
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
       << rect.size.height << ")";
}
}  // namespace platform::gfx

namespace kandorell::testing {

namespace av = platform::av;
using platform::dispatch::Duration;
using platform::gfx::Rect;

// A camera frame and where the document lies in it (pixels, origin top left).
struct Frame {
  std::shared_ptr<av::PixelBuffer> buffer;
  Rect document;
};

inline Frame frameOf(const cv::Mat& bgra, const std::optional<av::sample::Corners>& corners) {
  Frame frame{av::PixelBuffer::make(bgra.cols, bgra.rows), {}};
  cv::Mat target(bgra.rows, bgra.cols, CV_8UC4, frame.buffer->baseAddress(),
                 frame.buffer->bytesPerRow());
  bgra.copyTo(target);
  if (corners) {
    const cv::Rect2f box =
        cv::boundingRect(std::vector<cv::Point2f>(corners->begin(), corners->end()));
    frame.document = Rect(box.x, box.y, box.width, box.height);
  }
  return frame;
}

// Surfaces of the sample camera on which today's rectangle detector does well in portrait
// frames: one (wood) on which it finds each of the documents, and one (dark walnut) with
// nothing on it that looks like a card, on which a plain light card stands out.
constexpr std::uint64_t kSampleScene = 15;
constexpr std::uint64_t kPlainTable = 2;

// A portrait frame of the sample camera showing `kind` on its surface.
inline Frame sampleFrame(av::sample::DocumentKind kind) {
  const av::sample::SampleScene scene(
      1080, 1920, kind == av::sample::DocumentKind::none ? kPlainTable : kSampleScene);
  cv::Mat bgra;
  const auto corners = scene.render(kind, 0, bgra);
  return frameOf(bgra, corners);
}

// A plain card without any text on the sample camera's table, well above the frame's middle
// (so that a vertical flip shows).
inline Frame blankCardFrame() {
  const av::sample::SampleScene scene(1080, 1920, kPlainTable);
  cv::Mat bgra;
  scene.render(av::sample::DocumentKind::none, 0, bgra);
  const av::sample::Corners corners{cv::Point2f(200, 400), cv::Point2f(880, 420),
                                    cv::Point2f(870, 850), cv::Point2f(190, 830)};
  std::vector<cv::Point> outline(corners.begin(), corners.end());
  cv::fillConvexPoly(bgra, outline, cv::Scalar(225, 230, 235, 255), cv::LINE_AA);
  return frameOf(bgra, corners);
}

// The capture screen pushed onto a navigation stack in a headless window, with the cameras the
// test registers; registrations end with the test.
class CaptureScreenFixture : public ::testing::Test {
 protected:
  // Leaving the screen ends it, and with it its camera session.
  void TearDown() override {
    const std::weak_ptr<CaptureViewController> left = screen;
    const std::weak_ptr<av::CaptureSession> session = screen ? screen->captureSession : nullptr;
    shell.window()->setRootViewController(nullptr);
    screen.reset();
    navigation.reset();
    shell.advance(Duration(5));
    EXPECT_TRUE(
        runLoop().runUntil([&] { return left.expired() && session.expired(); }, Duration(5)));
    // A frame still on the frame queue finishes before the process may end.
    runLoop().runUntil([] { return platform::dispatch::BackgroundActivity::inFlight() == 0; },
                       Duration(5));
    for (const auto& device : devices)
      av::CaptureDevice::unregisterDevice(device);
  }

  static platform::dispatch::RunLoop& runLoop() { return platform::dispatch::RunLoop::main(); }

  void useDevice(const std::shared_ptr<av::CaptureDevice>& device) {
    av::CaptureDevice::registerDevice(device);
    devices.push_back(device);
  }
  // A camera that opens but films nothing, so only the frames a test feeds reach the screen.
  static std::shared_ptr<av::CaptureDevice> stillCamera(
      av::DevicePosition position = av::DevicePosition::back) {
    av::CaptureDevice::Description description;
    description.uniqueID = "still-camera";
    description.localizedName = "Still camera";
    description.position = position;
    return av::CaptureDevice::make(description,
                                   std::make_shared<av::ProgrammaticSource>(
                                       1080, 1920, [](cv::Mat&, std::int64_t) { return false; }));
  }
  // The sample camera, filming as fast as frames can be made.
  std::shared_ptr<av::sample::SampleDocumentCamera> useSampleCamera(av::sample::DocumentKind kind) {
    auto camera = av::sample::SampleDocumentCamera::make(1080, 1920, kSampleScene);
    camera->show(kind);
    useDevice(camera->makeDevice(Duration(0)));
    return camera;
  }

  std::shared_ptr<CaptureViewController> open(std::optional<CaptureType> type) {
    navigation = platform::ui::NavigationController::make(platform::ui::ViewController::make());
    navigation->setNavigationBarHidden(true, false);
    shell.window()->setRootViewController(navigation);
    screen = std::dynamic_pointer_cast<CaptureViewController>(
        mainStoryboard().instantiateViewController("capture"));
    if (!screen)
      return nullptr;
    screen->type = type;
    screen->country = Country("Kandorell", "KD");
    screen->callBack = [this](auto) { ++callbacks; };
    navigation->pushViewController(screen, false);
    runLoop().runUntilIdle();
    return screen;
  }

  // Hands a frame to the screen as its camera would, `count` times, letting the main queue
  // handle each.
  void feed(const Frame& frame, int count = 1) {
    const auto connection = screen->videoOutput->connectionWithMediaType(av::MediaType::video);
    for (int i = 0; i < count; ++i) {
      screen->frameDelegate->captureOutput(*screen->videoOutput, av::SampleBuffer(frame.buffer, i),
                                           *connection);
      runLoop().runUntilIdle();
    }
  }
  // Feeds one frame after 99 counted ones: the frame that is captured.
  void capture(const Frame& frame) {
    screen->rectCount = CaptureViewController::kFramesToCapture - 1;
    feed(frame);
  }

  // Runs the main loop while a live camera delivers frames, until `condition` holds.
  bool waitWhileFilming(const std::function<bool()>& condition) {
    const platform::dispatch::BackgroundActivity filming;
    return runLoop().runUntil(condition, Duration(60));
  }

  std::shared_ptr<platform::ui::ViewController> top() const {
    return navigation->topViewController();
  }

  platform::shell::HeadlessShell shell;
  std::vector<std::shared_ptr<av::CaptureDevice>> devices;
  std::shared_ptr<platform::ui::NavigationController> navigation;
  std::shared_ptr<CaptureViewController> screen;
  int callbacks = 0;
};

inline void expectRectNear(const Rect& actual, const Rect& expected, double tolerance) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance);
  EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
  EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

}  // namespace kandorell::testing
