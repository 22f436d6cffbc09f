/*
 * Checks how a preview layer fits a frame into its bounds under each video gravity. Also checks
 * that a layer made from a session keeps that session alive, exposes a connection and draws the
 * newest frame the session delivers; a layer made without a session has no connection.
 */
#include <gtest/gtest.h>

#include "platform/av/ProgrammaticSource.h"
#include "platform/av/preview/PreviewLayer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/gfx/Canvas.h"
#include "tests/platform/av/FrameCounter.h"

namespace platform::av {
namespace {

// Counts the frames delivered to the output, so the test can block until the first one has arrived
// before drawing.
class Receiver : public SampleBufferDelegate {
 public:
  void captureOutput(VideoDataOutput&, const SampleBuffer&, CaptureConnection&) override {
    received.update([](int& n) { ++n; });
  }
  Watched<int> received;
};

TEST(PreviewLayer, AspectFillCoversTheLayerCentred) {
  auto layer = PreviewLayer::make(nullptr);
  const gfx::Rect bounds(0, 0, 390, 844);
  layer->setVideoGravity(VideoGravity::resizeAspectFill);
  // A 1920 by 1080 frame filling a 390 by 844 layer is scaled by 844/1080 to about 1500 wide. It
  // spills past both sides and stays centred on x 195.
  const gfx::Rect fill = layer->frameRect({1920, 1080}, bounds);
  EXPECT_NEAR(fill.height(), 844, 1e-9);
  EXPECT_NEAR(fill.midX(), 195, 1e-9);
  EXPECT_GT(fill.width(), 390);
  layer->setVideoGravity(VideoGravity::resizeAspect);
  EXPECT_NEAR(layer->frameRect({1920, 1080}, bounds).width(), 390, 1e-9);
  layer->setVideoGravity(VideoGravity::resize);
  EXPECT_EQ(layer->frameRect({1920, 1080}, bounds), bounds);
}

TEST(PreviewLayer, KeepsItsSessionAndDrawsItsNewestFrame) {
  auto source = std::make_shared<ProgrammaticSource>(32, 64, [](cv::Mat& bgra, std::int64_t) {
    bgra.setTo(cv::Scalar(0, 0, 255, 255));  // red
    return true;
  });
  auto session = CaptureSession::make();
  session->addInput(CaptureDeviceInput::make(CaptureDevice::make({"red", "Red"}, source)));
  auto output = VideoDataOutput::make();
  auto receiver = std::make_shared<Receiver>();
  output->setSampleBufferDelegate(receiver, dispatch::DispatchQueue::makeSerial("preview frames"));
  session->addOutput(output);
  auto layer = PreviewLayer::make(session);
  EXPECT_TRUE(layer->connection());
  std::weak_ptr<CaptureSession> weak = session;
  session.reset();
  // The session must survive dropping the test's own pointer, because the layer keeps it.
  ASSERT_FALSE(weak.expired());
  layer->session()->startRunning();
  receiver->received.waitUntil([](const int& n) { return n >= 1; });

  layer->setVideoGravity(VideoGravity::resizeAspectFill);
  layer->setBounds(gfx::Rect(0, 0, 40, 40));
  auto canvas = gfx::Canvas::make(40, 40);
  layer->draw(*canvas);
  const auto pixels = canvas->makeBitmap();
  // The pixel at row 20, column 20 of a 40-wide canvas with four bytes per pixel starts at
  // (20*40+20)*4 = 3280. Offset 2 is red and offset 0 is blue.
  const std::size_t centre = (20 * 40 + 20) * 4;
  EXPECT_EQ(pixels->bytes()[centre + 2], 255);
  EXPECT_EQ(pixels->bytes()[centre + 0], 0);
  EXPECT_EQ(PreviewLayer::make(nullptr)->connection(), nullptr);
}

}  // namespace
}  // namespace platform::av
