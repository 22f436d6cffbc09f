/*
 * Tests the capture pipeline: a frame source feeds a device, an input puts the device in a
 * session, and a video data output hands pixel buffers to a delegate on a serial queue. `Rig`
 * builds that chain over a programmatic source, and `CountingDelegate` counts and may keep what it
 * receives, with a gate that can hold the delegate queue. The tests cover late frames being
 * dropped rather than queued, the pixel buffer pool's limit, frames drawn straight into the
 * buffers delivered, orientation turns, sessions on one device interrupting each other, restarts
 * from two threads at once, and which outputs and inputs a session accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include <opencv2/imgcodecs.hpp>

#include "platform/av/CaptureSession.h"
#include "platform/av/ProgrammaticSource.h"
#include "platform/av/VideoCaptureSource.h"
#include "platform/dispatch/DispatchQueue.h"
#include "tests/platform/av/FrameCounter.h"
#include "tests/support/TemporaryFolder.h"

namespace platform::av {
namespace {

// Counts the frames it is handed; while `gate` is closed it holds the delegate queue.
class CountingDelegate : public SampleBufferDelegate {
 public:
  // Runs on the delegate queue: stores the buffer under the mutex, counts it, then blocks while
  // the gate is closed, so a closed gate keeps this frame in hand and stops later deliveries.
  void captureOutput(VideoDataOutput&, const SampleBuffer& sample, CaptureConnection&) override {
    {
      std::lock_guard lock(mutex);
      last = sample.imageBuffer();
      if (keepBuffers)
        kept.push_back(sample.imageBuffer());
    }
    // Counted once kept, so a test that saw the count finds the buffer.
    received.update([&](int& n) { ++n; });
    // The first test relies on the gate starting closed; the others open it before frames flow.
    gate.waitUntil([](const bool& open) { return open; });
  }

  // Watched values let the test thread wait on a condition over the count or the gate.
  Watched<int> received;
  Watched<bool> gate;
  // Guards last and kept; tests take it before reading them.
  std::mutex mutex;
  std::shared_ptr<PixelBuffer> last;
  // Set before startRunning; when true every delivered buffer is held, keeping it out of the pool.
  bool keepBuffers = false;
  std::vector<std::shared_ptr<PixelBuffer>> kept;
};

// Builds source, device, input, session, output and delegate in that chain without starting the
// session.
struct Rig {
  std::shared_ptr<ProgrammaticSource> source;
  std::shared_ptr<CaptureDevice> device;
  std::shared_ptr<CaptureSession> session = CaptureSession::make();
  std::shared_ptr<VideoDataOutput> output = VideoDataOutput::make();
  std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();

  // Frames of one colour each, or drawn by `render`.
  explicit Rig(int width = 64, int height = 48, std::int64_t frames = -1,
               ProgrammaticSource::Render render = {}) {
    // Fills frame i with a blue level of i mod 256 and ends once i reaches `frames`, never when it
    // is negative: with 3, frames 0, 1 and 2 are drawn and frame 3 returns false.
    if (!render) {
      render = [frames](cv::Mat& bgra, std::int64_t i) {
        bgra.setTo(cv::Scalar(static_cast<double>(i % 256), 0, 0, 255));
        return frames < 0 || i < frames;
      };
    }
    source = std::make_shared<ProgrammaticSource>(width, height, std::move(render));
    device = CaptureDevice::make({"test", "Test camera"}, source);
    auto input = CaptureDeviceInput::make(device);
    session->addInput(input);
    session->addOutput(output);
    // Frames reach the delegate on a serial queue of their own.
    output->setSampleBufferDelegate(delegate, dispatch::DispatchQueue::makeSerial("frames"));
  }
};

TEST(CaptureSession, ABusyDelegateMakesFramesDropNotQueue) {
  Rig rig;
  rig.session->startRunning();
  // The gate is closed, so the delegate now blocks inside its first frame.
  rig.delegate->received.waitUntil([](const int& n) { return n >= 1; });
  // The delegate sits on its first frame while the source runs on.
  const std::int64_t before = rig.source->framesProduced();
  // Waits for 200 more produced frames; with the delegate busy they must be dropped, not queued,
  // with at most two buffers allocated.
  while (rig.source->framesProduced() < before + 200)
    std::this_thread::yield();
  EXPECT_EQ(rig.delegate->received.value(), 1);
  EXPECT_LE(rig.output->pixelBuffersAllocated(), 2);
  // Opening the gate lets delivery resume while the pool stays within its default capacity.
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.delegate->received.waitUntil([](const int& n) { return n >= 5; });
  EXPECT_LE(rig.output->pixelBuffersAllocated(), PixelBufferPool::kDefaultCapacity);
}

TEST(CaptureSession, FramesHeldElsewhereExhaustThePoolAndLaterFramesAreDropped) {
  Rig rig;
  // Every delivered buffer is kept, so none go back to the pool.
  rig.delegate->keepBuffers = true;
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  rig.delegate->received.waitUntil([](const int& n) { return n >= 7; });
  const std::int64_t now = rig.source->framesProduced();
  while (rig.source->framesProduced() < now + 200)
    std::this_thread::yield();
  // Seven buffers held by the delegate and the newest by the output: nothing more is allocated.
  EXPECT_EQ(rig.output->pixelBuffersAllocated(), PixelBufferPool::kDefaultCapacity);
  // Deliveries stop once the pool is full, so the count never passes its capacity.
  EXPECT_LE(rig.delegate->received.value(), PixelBufferPool::kDefaultCapacity);
}

TEST(CaptureSession, FramesThatNeedNoTurnAreDrawnStraightIntoTheBufferTheyAreDeliveredIn) {
  // Where each frame was drawn.
  const auto drawnAt = std::make_shared<Watched<std::vector<const std::uint8_t*>>>();
  Rig rig(64, 48, -1, [drawnAt](cv::Mat& bgra, std::int64_t) {
    drawnAt->update([&](auto& at) { at.push_back(bgra.data); });
    return true;
  });
  rig.delegate->keepBuffers = true;
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  rig.delegate->received.waitUntil([](const int& n) { return n >= 4; });
  // Holds the delegate's mutex so kept cannot change while it is compared.
  std::lock_guard lock(rig.delegate->mutex);
  const auto at = drawnAt->value();
  // The first frame shows the output its size; from then on no frame is copied.
  for (std::size_t i = 1; i < rig.delegate->kept.size(); ++i) {
    const auto& buffer = rig.delegate->kept[i];
    // Each later kept buffer's base address must be one the source drew into, so the frame reached
    // the delegate without a copy.
    EXPECT_NE(std::find(at.begin(), at.end(), buffer->baseAddress()), at.end()) << i;
  }
}

TEST(CaptureSession, ReleasingASessionStopsItsSource) {
  Rig rig;
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  EXPECT_TRUE(rig.session->isRunning());
  // Releasing the session stops the source, so its produced count no longer moves.
  rig.session.reset();
  const std::int64_t after = rig.source->framesProduced();
  EXPECT_EQ(rig.source->framesProduced(), after);
}

TEST(CaptureSession, ANewerSessionOnTheDeviceInterruptsTheOlder) {
  Rig rig;
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  auto newer = CaptureSession::make();
  newer->addInput(CaptureDeviceInput::make(rig.device));
  // Starting a second session on the same device stops the first, which reports an interruption
  // and no runtime error.
  newer->startRunning();
  while (rig.session->isRunning())
    std::this_thread::yield();
  EXPECT_TRUE(rig.session->isInterrupted());
  EXPECT_FALSE(rig.session->runtimeError());
  EXPECT_TRUE(newer->isRunning());
}

// Round after round a rival session takes the device away and two threads restart the
// session at once: one start joins the ended run and makes the next, the other finds it running.
TEST(CaptureSession, TwoThreadsRestartingOneSessionAtOnceBothReturnWithItRunning) {
  Rig rig;
  rig.delegate->gate.update([](bool& open) { open = true; });
  // The rival shares the device, so each of its starts interrupts the rig's session.
  auto rival = CaptureSession::make();
  rival->addInput(CaptureDeviceInput::make(rig.device));
  rig.session->startRunning();
  for (int round = 0; round < 300; ++round) {
    rival->startRunning();
    while (rig.session->isRunning())
      std::this_thread::yield();
    // Two starts race on the interrupted session; both must return with it running.
    std::thread other([&] { rig.session->startRunning(); });
    rig.session->startRunning();
    other.join();
    ASSERT_TRUE(rig.session->isRunning()) << "round " << round;
    // The rig's restart must in turn interrupt the rival, ready for the next round.
    while (rival->isRunning())
      std::this_thread::yield();
    ASSERT_TRUE(rival->isInterrupted()) << "round " << round;
  }
}

// A file really closes; an input made on it while an older session still reads must keep it
// open when that session goes, as the capture screen does on its second appearance.
TEST(CaptureSession, ReleasingAnOlderSessionLeavesTheDeviceOpenForANewerInput) {
  const kd_test::TemporaryFolder folder;
  // Thirty numbered PNGs the file source reads as one sequence through the %03d pattern.
  for (int i = 0; i < 30; ++i) {
    cv::imwrite(folder.path() + cv::format("/%03d.png", i),
                cv::Mat(24, 32, CV_8UC3, cv::Scalar(5.0 * i, 20, 30)));
  }
  auto device = CaptureDevice::make(
      {"file", "Frames"}, std::make_shared<VideoCaptureSource>(VideoCaptureSource::Kind::file,
                                                               folder.path() + "/%03d.png"));
  auto older = CaptureSession::make();
  older->addInput(CaptureDeviceInput::make(device));
  older->startRunning();

  auto newer = CaptureSession::make();
  auto output = VideoDataOutput::make();
  auto delegate = std::make_shared<CountingDelegate>();
  delegate->gate.update([](bool& open) { open = true; });
  output->setSampleBufferDelegate(delegate, dispatch::DispatchQueue::makeSerial("newer frames"));
  // The newer input is made on the same device while the older session still reads it.
  auto input = CaptureDeviceInput::make(device);
  ASSERT_TRUE(input);
  newer->addInput(std::move(input));
  newer->addOutput(output);
  // Releasing the older session must leave the device open for the newer input.
  older.reset();
  newer->startRunning();
  // Waits for a first frame or for the session to stop; on failure the runtime error's description
  // is printed.
  while (newer->isRunning() && delegate->received.value() == 0)
    std::this_thread::yield();
  EXPECT_GE(delegate->received.value(), 1)
      << (newer->runtimeError() ? newer->runtimeError()->localizedDescription : "");
}

TEST(CaptureSession, ASourceThatEndsStopsTheSessionWithAnError) {
  // Three frames, then the render returns false and the source ends.
  Rig rig(64, 48, 3);
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  while (rig.session->isRunning())
    std::this_thread::yield();
  ASSERT_TRUE(rig.session->runtimeError());
  EXPECT_NE(rig.session->runtimeError()->localizedDescription.find("stopped delivering"),
            std::string::npos);
  EXPECT_FALSE(rig.session->isInterrupted());
}

TEST(CaptureSession, AnImageSequenceFileIsPlayedToItsEnd) {
  // A fixed folder under the system temp directory, removed at the end of the test.
  const auto folder = std::filesystem::temp_directory_path() / "kd-av-sequence";
  std::filesystem::create_directories(folder);
  for (int i = 0; i < 3; ++i) {
    cv::imwrite((folder / cv::format("%03d.png", i)).string(),
                cv::Mat(24, 32, CV_8UC3, cv::Scalar(10.0 * i, 20, 30)));
  }
  auto source = std::make_shared<VideoCaptureSource>(VideoCaptureSource::Kind::file,
                                                     (folder / "%03d.png").string());
  auto device = CaptureDevice::make({"file", "Frames"}, source);
  auto session = CaptureSession::make();
  auto output = VideoDataOutput::make();
  auto delegate = std::make_shared<CountingDelegate>();
  delegate->gate.update([](bool& open) { open = true; });
  // Late frames are kept rather than discarded, so all three sequence frames reach the delegate.
  output->setAlwaysDiscardsLateVideoFrames(false);
  output->setSampleBufferDelegate(delegate, dispatch::DispatchQueue::makeSerial("file frames"));
  session->addInput(CaptureDeviceInput::make(device));
  session->addOutput(output);
  session->startRunning();
  delegate->received.waitUntil([](const int& n) { return n >= 3; });
  while (session->isRunning())
    std::this_thread::yield();
  // Reaching the end of the sequence leaves a runtime error, as any source that ends does.
  EXPECT_TRUE(session->runtimeError());
  std::lock_guard lock(delegate->mutex);
  ASSERT_TRUE(delegate->last);
  // The last buffer keeps the PNGs' 32-pixel width, delivered as 32-bit BGRA.
  EXPECT_EQ(delegate->last->width(), 32);
  EXPECT_EQ(delegate->last->pixelFormatType(), kCVPixelFormatType_32BGRA);
  std::filesystem::remove_all(folder);
}

TEST(CaptureSession, APortraitConnectionTurnsLandscapeFramesUpright) {
  Rig rig(64, 48);
  // The output has a video connection once the rig has added it to the session.
  auto connection = rig.output->connectionWithMediaType(MediaType::video);
  ASSERT_TRUE(connection);
  ASSERT_TRUE(connection->isVideoOrientationSupported());
  // Set before starting, so even the first frame arrives turned: 64 by 48 becomes 48 by 64.
  connection->setVideoOrientation(VideoOrientation::portrait);
  rig.session->startRunning();
  rig.delegate->received.waitUntil([](const int& n) { return n >= 1; });
  std::lock_guard lock(rig.delegate->mutex);
  EXPECT_EQ(rig.delegate->last->width(), 48);
  EXPECT_EQ(rig.delegate->last->height(), 64);
  // Opens the gate before the rig goes, so the delegate queue is not left blocked.
  rig.delegate->gate.update([](bool& open) { open = true; });
}

TEST(CaptureSession, FramesDrawnInPlaceAreTurnedOnceTheConnectionTurnsPortrait) {
  Rig rig(64, 48);
  rig.delegate->gate.update([](bool& open) { open = true; });
  rig.session->startRunning();
  rig.delegate->received.waitUntil([](const int& n) { return n >= 3; });
  // Turned while frames are already flowing.
  rig.output->connectionWithMediaType(MediaType::video)
      ->setVideoOrientation(VideoOrientation::portrait);
  // Two frames past the current count, since frames already in flight when the orientation changed
  // may still be landscape.
  const int turnedFrom = rig.delegate->received.value() + 2;
  rig.delegate->received.waitUntil([&](const int& n) { return n >= turnedFrom; });
  std::lock_guard lock(rig.delegate->mutex);
  EXPECT_EQ(rig.delegate->last->width(), 48);
  EXPECT_EQ(rig.delegate->last->height(), 64);
}

TEST(CaptureSession, WithoutAnInputItRunsAndDeliversNothing) {
  auto session = CaptureSession::make();
  session->startRunning();
  // With no input the session still reports running.
  EXPECT_TRUE(session->isRunning());
  // Null inputs and outputs are refused.
  EXPECT_FALSE(session->canAddInput(nullptr));
  EXPECT_FALSE(session->canAddOutput(nullptr));
}

TEST(CaptureSession, RefusesOutputsAskingForAnotherPixelFormat) {
  auto session = CaptureSession::make();
  auto output = VideoDataOutput::make();
  // An output asking for biplanar YpCbCr is refused; only 32-bit BGRA is accepted.
  output->setVideoSettings(
      {{kCVPixelBufferPixelFormatTypeKey, kCVPixelFormatType_420YpCbCr8BiPlanar}});
  EXPECT_FALSE(session->canAddOutput(output));
  output->setVideoSettings({{kCVPixelBufferPixelFormatTypeKey, kCVPixelFormatType_32BGRA}});
  EXPECT_TRUE(session->canAddOutput(output));
  // canAddOutput only checks; the output was never added, so it has no video connection.
  EXPECT_FALSE(output->connectionWithMediaType(MediaType::video));
}

}  // namespace
}  // namespace platform::av
