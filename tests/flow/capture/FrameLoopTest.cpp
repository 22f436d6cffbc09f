#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/Colors.h"
#include "platform/foundation/Console.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/flow/capture/CaptureScreenFixture.h"

namespace kandorell::testing {
namespace {

using av::sample::DocumentKind;

class FrameLoop : public CaptureScreenFixture {
 protected:
  FrameLoop() { useDevice(stillCamera()); }
};

TEST_F(FrameLoop, FramesWithoutARectangleNeitherCountNorResetAndTheHundredthCaptures) {
  ASSERT_TRUE(open(CaptureType::anyid));
  const Frame card = blankCardFrame();
  feed(card, 99);
  EXPECT_EQ(screen->rectCount, 99);
  EXPECT_TRUE(screen->shouldScan);
  ASSERT_TRUE(screen->maskLayer);
  EXPECT_EQ(screen->maskLayer->superlayer(), screen->videoPreviewLayer);

  // A frame without a rectangle clears the highlight and leaves the count alone.
  feed(sampleFrame(DocumentKind::none), 3);
  EXPECT_EQ(screen->rectCount, 99);
  EXPECT_FALSE(screen->maskLayer->superlayer());
  EXPECT_TRUE(screen->scans.empty());

  feed(card);
  EXPECT_FALSE(screen->shouldScan);
  EXPECT_EQ(screen->rectCount, 0);
  EXPECT_EQ(screen->scans.size(), 1u);
  // The captured frame's highlight was drawn; frames while scanning is off count nothing and
  // draw nothing, but still clear it.
  EXPECT_TRUE(screen->maskLayer->superlayer());
  feed(card, 2);
  EXPECT_EQ(screen->rectCount, 0);
  EXPECT_FALSE(screen->maskLayer->superlayer());
  EXPECT_EQ(screen->scans.size(), 1u);
}

TEST_F(FrameLoop, TheHighlightCoversTheDetectedDocumentOnThePreview) {
  ASSERT_TRUE(open(CaptureType::id));
  const Frame card = blankCardFrame();
  feed(card);
  ASSERT_TRUE(screen->maskLayer);
  EXPECT_EQ(screen->maskLayer->superlayer(), screen->videoPreviewLayer);
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::ShapeLayer>(screen->maskLayer));
  // The preview fills the screen's height with the frame and cuts its sides off evenly; the
  // highlight lies over the card as drawn there.
  const double scale = 844.0 / 1920, left = (390 - 1080 * scale) / 2;
  expectRectNear(screen->maskLayer->frame(),
                 Rect(left + card.document.origin.x * scale, card.document.origin.y * scale,
                      card.document.size.width * scale, card.document.size.height * scale),
                 5);
  EXPECT_DOUBLE_EQ(screen->maskLayer->cornerRadius(), 10);
  EXPECT_DOUBLE_EQ(screen->maskLayer->opacity(), 0.75);
  EXPECT_DOUBLE_EQ(screen->maskLayer->borderWidth(), 5);
  EXPECT_EQ(screen->maskLayer->borderColor(), accentColor());
  EXPECT_EQ(screen->maskLayer->backgroundColor(), accentColor().withAlphaComponent(0.6));
  EXPECT_EQ(screen->rectCount, 1);
  EXPECT_TRUE(screen->prevRect);
}

TEST_F(FrameLoop, ACaptureCropsTheDocumentOutOfItsFrame) {
  ASSERT_TRUE(open(CaptureType::anyid));
  const Frame card = blankCardFrame();
  capture(card);
  ASSERT_EQ(screen->scans.size(), 1u);
  const auto& crop = *screen->scans.front();
  EXPECT_NEAR(crop.size().width, card.document.size.width, 12);
  EXPECT_NEAR(crop.size().height, card.document.size.height, 12);
  // The crop is the card (light), not the table above or below it (dark).
  const auto& bitmap = *crop.cgImage();
  const auto* middle =
      bitmap.bytes().data() + (bitmap.height() / 2) * bitmap.bytesPerRow() + bitmap.width() * 2;
  EXPECT_GT(middle[0], 200);
}

TEST_F(FrameLoop, AFrameSeenWhileScanningWasOffDoesNotCountWhenScanningResumesBeforeItsTurn) {
  ASSERT_TRUE(open(CaptureType::anyid));
  const Frame card = blankCardFrame();
  feed(card);
  ASSERT_TRUE(screen->maskLayer->superlayer());
  screen->shouldScan = false;
  const auto connection = screen->videoOutput->connectionWithMediaType(av::MediaType::video);
  const long holders = card.buffer.use_count();
  screen->frameDelegate->captureOutput(*screen->videoOutput, av::SampleBuffer(card.buffer, 0),
                                       *connection);
  // The frame went on without its pixels, which it could not have been cropped from.
  EXPECT_EQ(card.buffer.use_count(), holders);
  screen->capturePhoto();
  runLoop().runUntilIdle();
  EXPECT_EQ(screen->rectCount, 1);
  EXPECT_FALSE(screen->maskLayer->superlayer());
  feed(card);
  EXPECT_EQ(screen->rectCount, 2);
}

TEST_F(FrameLoop, ASampleWithoutAnImageIsDroppedWithALine) {
  ASSERT_TRUE(open(CaptureType::id));
  platform::foundation::ConsoleCapture console;
  const auto connection = screen->videoOutput->connectionWithMediaType(av::MediaType::video);
  screen->frameDelegate->captureOutput(*screen->videoOutput, av::SampleBuffer(nullptr, 0),
                                       *connection);
  runLoop().runUntilIdle();
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(console.lines()[0], "\"unable to get image from sample buffer\"");
  EXPECT_EQ(screen->rectCount, 0);
}

class LiveFrameLoop : public CaptureScreenFixture {};

TEST_F(LiveFrameLoop, FramesThatArriveWhileTheScreenIsBusyAreDroppedNotQueued) {
  const auto camera = useSampleCamera(DocumentKind::idFront);
  ASSERT_TRUE(open(CaptureType::id));
  EXPECT_EQ(screen->videoOutput->videoSettings().at(av::kCVPixelBufferPixelFormatTypeKey),
            av::kCVPixelFormatType_32BGRA);
  EXPECT_TRUE(screen->videoOutput->alwaysDiscardsLateVideoFrames());
  ASSERT_TRUE(waitWhileFilming([&] { return screen->rectCount >= 1; }));
  const auto source = std::dynamic_pointer_cast<av::ProgrammaticSource>(devices[0]->source());
  ASSERT_TRUE(source);
  // The main queue stays busy (not run) while the camera films on.
  const std::int64_t before = source->framesProduced();
  while (source->framesProduced() < before + 60)
    std::this_thread::yield();
  const int counted = screen->rectCount;
  runLoop().runUntilIdle();
  // Only the frames the output's buffers could hold waited for the main queue.
  EXPECT_LE(screen->rectCount - counted, 9);
  EXPECT_TRUE(screen->shouldScan);
  // The delivered frames are upright.
  const auto frame = screen->videoOutput->latestPixelBuffer();
  ASSERT_TRUE(frame);
  EXPECT_LT(frame->width(), frame->height());
}

TEST_F(LiveFrameLoop, FramesWaitingForABusyMainQueueWhileScanningIsOffHoldNoCameraBuffers) {
  // The sample camera, counting the frames it draws: each one drawn goes to the frame queue.
  const auto camera = av::sample::SampleDocumentCamera::make(1080, 1920, kSampleScene);
  const auto drawn = std::make_shared<std::atomic<int>>(0);
  useDevice(
      av::CaptureDevice::make(av::CaptureDevice::Description{},
                              std::make_shared<av::ProgrammaticSource>(
                                  1080, 1920, [camera, drawn](cv::Mat& bgra, std::int64_t index) {
                                    camera->render(bgra, index);
                                    ++*drawn;
                                    return true;
                                  })));
  ASSERT_TRUE(open(CaptureType::id));
  ASSERT_TRUE(waitWhileFilming([&] { return screen->rectCount >= 1; }));
  screen->shouldScan = false;
  runLoop().runUntilIdle();
  const int counted = screen->rectCount;
  // The main queue stays busy (not run) while the camera films on.
  const int before = *drawn;
  while (*drawn < before + 30)
    std::this_thread::yield();
  // The frame being detected, the newest one and one being filled; not one per waiting step.
  EXPECT_LE(screen->videoOutput->pixelBuffersAllocated(), 4);
  runLoop().runUntilIdle();
  EXPECT_EQ(screen->rectCount, counted);
  EXPECT_FALSE(screen->maskLayer->superlayer());
}

}  // namespace
}  // namespace kandorell::testing
