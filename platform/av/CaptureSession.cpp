/*
 * Runs capture on a thread that uses a shared Pump, which holds the input, the outputs and the run
 * flags under one mutex and condition variable. startRunning claims the device, starts the thread
 * and waits for firstFrameDone. The loop paces reads by the source's interval, draws straight into
 * a single output's buffer when it can, and calls finish on a takeover or when the source ends.
 * The thread holds its own shared_ptr to the Pump, so the state outlives a detached thread.
 */
#include "platform/av/CaptureSession.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::av {

struct CaptureSession::Pump {
  // Held through a whole start, so that one start joins the ended run's thread and makes
  // the next while others wait.
  std::mutex startMutex;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::shared_ptr<CaptureDeviceInput> input;
  std::vector<std::shared_ptr<VideoDataOutput>> outputs;
  bool running = false;
  bool interrupted = false;
  bool stopRequested = false;
  bool firstFrameDone = false;
  std::optional<foundation::Error> error;
  std::thread thread;

  // These three with `mutex` held.
  bool takesInput(const std::shared_ptr<CaptureDeviceInput>& candidate) const {
    // An input is accepted only once, and only while not running.
    return candidate && !input && !running;
  }

  bool takesOutput(const std::shared_ptr<VideoDataOutput>& candidate) const {
    return candidate && candidate->hasSupportedSettings() && !running &&
           std::find(outputs.begin(), outputs.end(), candidate) == outputs.end();
  }

  // Called from both addInput and addOutput, so outputs added before the input are connected when
  // it arrives; an output that already has a connection keeps it.
  void connectOutputs() {
    if (!input)
      return;
    for (auto& output : outputs) {
      if (!output->connectionWithMediaType(MediaType::video)) {
        output->attachConnection(std::make_shared<CaptureConnection>());
      }
    }
  }

  void finish(std::optional<foundation::Error> failure, bool takenOver) {
    std::lock_guard lock(mutex);
    running = false;
    // Set so that a startRunning still waiting wakes even when no frame was ever read.
    firstFrameDone = true;
    interrupted = takenOver;
    error = std::move(failure);
    changed.notify_all();
  }

  // Reads outputs without the mutex during the loop; takesOutput refuses every change while
  // running.
  bool anyOutputTakes() const {
    return std::any_of(outputs.begin(), outputs.end(),
                       [](const auto& output) { return !output->wouldDrop(); });
  }

  void loop(std::uint64_t token) {
    const auto device = input->device();
    const auto& source = device->source();
    const auto start = std::chrono::steady_clock::now();
    auto due = start;
    cv::Mat frame;
    for (;;) {
      // Checked on every pass: a newer claim ends this run as interrupted, with no error.
      if (!device->isClaimedBy(token))
        return finish(std::nullopt, true);
      const auto interval =
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(source->frameInterval());
      {
        std::unique_lock lock(mutex);
        if (interval.count() > 0) {
          changed.wait_until(lock, due, [&] { return stopRequested; });
          // Keeps at most one interval of delay. With a 33 ms interval and due 200 ms behind, due
          // becomes now - 33 ms, so one frame is read without waiting and pacing then resumes,
          // instead of a burst of catch-up reads.
          due = std::max(due + interval, std::chrono::steady_clock::now() - interval);
        }
        if (stopRequested)
          break;
      }
      const bool wanted = anyOutputTakes();
      // A single output's next buffer, when the frame can be drawn straight into it.
      auto target = wanted && outputs.size() == 1 ? outputs.front()->bufferToDrawInto() : nullptr;
      cv::Mat drawn;
      if (target) {
        drawn = cv::Mat(target->height(), target->width(), CV_8UC4, target->baseAddress(),
                        target->bytesPerRow());
        frame.release();
      }
      cv::Mat& into = target ? drawn : frame;
      FrameRead read;
      {
        std::lock_guard lock(device->sourceMutex());
        // When no output takes the frame, skip passes over it without converting it. The source
        // mutex is held only around the read, because setFocusMode takes it too.
        read = wanted ? source->read(into) : source->skip();
      }
      if (read == FrameRead::ended) {
        return finish(foundation::Error{"AVFoundationErrorDomain", -11819,
                                        "The capture device " + device->localizedName() +
                                            " stopped delivering frames."},
                      false);
      }
      if (wanted) {
        const double time =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A read that needs a different size or type makes the cv::Mat allocate new memory. When
        // into no longer points into the buffer, the frame is offered as a Mat instead.
        if (target && into.data == target->baseAddress()) {
          outputs.front()->offer(std::move(target), time);
        } else {
          for (auto& output : outputs)
            output->offer(into, time);
        }
      } else if (interval.count() == 0) {
        // Stops a source with zero interval and no takers from spinning without a break.
        std::this_thread::yield();
      }
      std::lock_guard lock(mutex);
      // The first completed pass wakes startRunning.
      if (!firstFrameDone) {
        firstFrameDone = true;
        changed.notify_all();
      }
    }
  }
};

CaptureSession::CaptureSession() : pump_(std::make_shared<Pump>()) {}

std::shared_ptr<CaptureSession> CaptureSession::make() {
  return std::shared_ptr<CaptureSession>(new CaptureSession());
}

// The stop flag is set under the mutex so that a waiting loop sees it. A thread cannot join
// itself, so when the last reference is released on the loop's own thread, it is detached instead.
CaptureSession::~CaptureSession() {
  {
    std::lock_guard lock(pump_->mutex);
    pump_->stopRequested = true;
    pump_->changed.notify_all();
  }
  if (!pump_->thread.joinable())
    return;
  if (pump_->thread.get_id() == std::this_thread::get_id()) {
    pump_->thread.detach();
  } else {
    pump_->thread.join();
  }
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
  std::lock_guard lock(pump_->mutex);
  return pump_->takesInput(input);
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
  std::lock_guard lock(pump_->mutex);
  if (!pump_->takesInput(input))
    return;
  pump_->input = std::move(input);
  pump_->connectOutputs();
}

bool CaptureSession::canAddOutput(const std::shared_ptr<VideoDataOutput>& output) const {
  std::lock_guard lock(pump_->mutex);
  return pump_->takesOutput(output);
}

void CaptureSession::addOutput(std::shared_ptr<VideoDataOutput> output) {
  // Checked and added under one lock: a start in between would read the outputs as they grow.
  std::lock_guard lock(pump_->mutex);
  if (!pump_->takesOutput(output))
    return;
  pump_->outputs.push_back(std::move(output));
  pump_->connectOutputs();
}

void CaptureSession::startRunning() {
  // Keeps a second start from joining or spawning while one is still in progress.
  std::lock_guard starting(pump_->startMutex);
  std::unique_lock lock(pump_->mutex);
  if (pump_->running)
    return;
  // Joins the thread of a finished run with the mutex released, because that thread's finish and
  // last steps need the mutex.
  if (pump_->thread.joinable()) {
    lock.unlock();
    pump_->thread.join();
    lock.lock();
  }
  pump_->running = true;
  pump_->interrupted = false;
  pump_->error.reset();
  // Without an input, the session reports running but starts no thread.
  if (!pump_->input)
    return;
  pump_->firstFrameDone = false;
  // The device is claimed before the new thread exists, so the older session's loop sees the
  // takeover on its next pass.
  const std::uint64_t token = pump_->input->device()->claim();
  pump_->thread = std::thread([pump = pump_, token] { pump->loop(token); });
  pump_->changed.wait(lock, [&] { return pump_->firstFrameDone; });
}

bool CaptureSession::hasInput() const {
  std::lock_guard lock(pump_->mutex);
  return pump_->input != nullptr;
}

std::shared_ptr<PixelBuffer> CaptureSession::latestPixelBuffer() const {
  std::lock_guard lock(pump_->mutex);
  // The first output that has a frame wins, in the order the outputs were added.
  for (const auto& output : pump_->outputs) {
    if (auto frame = output->latestPixelBuffer())
      return frame;
  }
  return nullptr;
}

bool CaptureSession::isRunning() const {
  std::lock_guard lock(pump_->mutex);
  return pump_->running;
}

bool CaptureSession::isInterrupted() const {
  std::lock_guard lock(pump_->mutex);
  return pump_->interrupted;
}

std::optional<foundation::Error> CaptureSession::runtimeError() const {
  std::lock_guard lock(pump_->mutex);
  return pump_->error;
}

}  // namespace platform::av
