/*
 * Opens the capture screen against registered test cameras and checks how it sets itself up. It
 * covers the preview layer, the masks and scan line placed by document kind, the prompt and its
 * fade, and the colours from a custom appearance. It also checks what is logged and kept when the
 * camera is missing, fails to open, faces front, or is locked by another client.
 */
#include <gtest/gtest.h>

#include "core/Colors.h"
#include "core/Configuration.h"
#include "platform/foundation/Console.h"
#include "tests/flow/capture/CaptureScreenFixture.h"

namespace kandorell::testing {
namespace {

using platform::gfx::Color;

class CaptureSetUp : public CaptureScreenFixture {};

TEST_F(CaptureSetUp, TheBandMasksLineAndPromptFollowTheKindOfDocument) {
  struct Case {
    std::optional<CaptureType> type;
    bool masks;
    Rect topMask, bottomMask, line, prompt;
  };
  // The scan line's model frame already holds the end of its sweep (start + travel).
  const std::vector<Case> cases{
      {CaptureType::id, true, Rect(0, 0, 390, 287), Rect(0, 557, 390, 287),
       Rect(0, 287 + 270, 390, 4), Rect(95, 227, 200, 60)},
      {CaptureType::passport, true, Rect(0, 0, 390, 197), Rect(0, 647, 390, 197),
       Rect(0, 197 + 450, 390, 3), Rect(95, 137, 200, 60)},
      {CaptureType::anyid, false, {}, {}, {}, Rect(95, 227, 200, 60)},
      {std::nullopt, true, Rect(0, 0, 390, 287), Rect(0, 557, 390, 287), Rect(0, 287 + 450, 390, 4),
       Rect(95, 227, 200, 60)},
  };
  const auto camera = stillCamera();
  useDevice(camera);
  for (const auto& c : cases) {
    // A missing type is traced as -1.
    SCOPED_TRACE(c.type ? static_cast<int>(*c.type) : -1);
    ASSERT_TRUE(open(c.type));
    const auto& layers = screen->view()->layer().sublayers();
    ASSERT_TRUE(screen->videoPreviewLayer);
    // The preview is the bottom layer. With masks, the next two layers are the top and bottom
    // masks; otherwise the next layer belongs to the first subview.
    EXPECT_EQ(layers.at(0), screen->videoPreviewLayer);
    EXPECT_EQ(screen->videoPreviewLayer->frame(), Rect(0, 0, 390, 844));
    EXPECT_EQ(screen->videoPreviewLayer->videoGravity(), av::VideoGravity::resizeAspectFill);
    EXPECT_EQ(camera->focusMode(), av::FocusMode::continuousAutoFocus);
    if (c.masks) {
      EXPECT_EQ(layers.at(1)->frame(), c.topMask);
      EXPECT_EQ(layers.at(2)->frame(), c.bottomMask);
      EXPECT_EQ(layers.at(1)->backgroundColor(), Color::rgba(0, 0, 0, 0.7));
      EXPECT_EQ(screen->blueLine->superview(), screen->view());
      EXPECT_EQ(screen->blueLine->frame(), c.line);
      EXPECT_EQ(screen->blueLine->backgroundColor(), accentColor());
    } else {
      EXPECT_EQ(layers.at(1), screen->view()->subviews().front()->sharedLayer());
      EXPECT_FALSE(screen->blueLine->superview());
    }
    EXPECT_EQ(screen->cautionView->superview(), screen->view());
    // The prompt is the last subview, so it draws above everything else.
    EXPECT_EQ(screen->view()->subviews().back(), screen->cautionView);
    EXPECT_EQ(screen->cautionView->frame(), c.prompt);
    EXPECT_EQ(screen->cautionView->alpha(), 1);
    EXPECT_EQ(screen->cautionText->text(),
              "Fit document into the rectangle and \nScan front of card");
    EXPECT_EQ(screen->instructionView.lock()->alpha(), 0);
    EXPECT_EQ(screen->captureImage.lock()->alpha(), 0);
    // The prompt is still fully shown at 1.9 s and gone by 2.1 s.
    shell.advance(Duration(1.9));
    EXPECT_EQ(screen->cautionView->alpha(), 1);
    shell.advance(Duration(0.2));
    EXPECT_EQ(screen->cautionView->alpha(), 0);
  }
}

TEST_F(CaptureSetUp, ACustomAppearanceColoursTheLineAndThePrompt) {
  const Color accent = Color::rgb8(200, 30, 90);
  currentAppearance() = Appearance(std::nullopt, "", Color::whiteColor(), "", accent);
  useDevice(stillCamera());
  ASSERT_TRUE(open(CaptureType::id));
  EXPECT_EQ(screen->blueLine->backgroundColor(), accent);
  EXPECT_EQ(screen->cautionView->backgroundColor(), accent);
  // The appearance is shared state, so it is cleared for the tests that follow.
  currentAppearance().reset();
}

// A camera whose source cannot be opened.
class BrokenSource : public av::FrameSource {
 public:
  // Opening always fails with this error, and its message is what the screen prints after its own
  // prefix.
  std::optional<platform::foundation::Error> open() override {
    return platform::foundation::Error{"AVFoundationErrorDomain", -11814, "The camera is gone."};
  }
  void close() override {}
  av::FrameRead read(cv::Mat&) override { return av::FrameRead::ended; }
  av::FrameRead skip() override { return av::FrameRead::ended; }
  Duration frameInterval() const override { return Duration(0); }
};

TEST_F(CaptureSetUp, CamerasThatAreMissingBrokenOrElsewhereStillLeaveAUsableScreen) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<av::CaptureDevice>()> device;
    std::string line;
    bool preview;
  };
  const std::vector<Case> cases{
      {"no camera", [] { return nullptr; },
       "Error Unable to initialize back camera:  No capture device was given.", false},
      {"a camera that cannot be opened",
       [] {
         return av::CaptureDevice::make({"broken", "Broken camera"},
                                        std::make_shared<BrokenSource>());
       },
       "Error Unable to initialize back camera:  The camera is gone.", false},
      {"only a front camera", [] { return stillCamera(av::DevicePosition::front); },
       "Capture device found", true},
      {"a camera configured by another client",
       [] {
         auto camera = stillCamera();
         camera->lockForConfiguration();
         return camera;
       },
       "Unable to set the camera's focus: Error Domain=AVFoundationErrorDomain Code=-11817 "
       "\"The device Still camera is being configured by another client.\"",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases without a preview expect no camera to be found, which a real camera on the machine
    // would prevent; the skip ends the whole test.
    if (!c.preview && !av::CaptureDevice::allDevices().empty())
      GTEST_SKIP() << "this machine has a camera";
    auto device = c.device();
    if (device)
      useDevice(device);
    platform::foundation::ConsoleCapture console;
    ASSERT_TRUE(open(CaptureType::id));
    // Only the first console line is compared; it either names the failure or confirms that a
    // camera was found.
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), c.line);
    EXPECT_EQ(static_cast<bool>(screen->videoPreviewLayer), c.preview);
    EXPECT_EQ(static_cast<bool>(screen->videoInput), c.preview);
    EXPECT_EQ(screen->view()->backgroundColor(), Color::rgba(0, 0, 0, 0.7));
    // Even without a camera, the close control must work and take the screen off the top.
    ASSERT_TRUE(shell.tap("capture.close"));
    shell.advance(Duration(1));
    EXPECT_NE(top(), screen);
    // Unregistering now keeps this case's camera from being found by the next case, and any lock
    // taken in the locked case is released.
    if (device) {
      av::CaptureDevice::unregisterDevice(device);
      device->unlockForConfiguration();
    }
  }
}

}  // namespace
}  // namespace kandorell::testing
