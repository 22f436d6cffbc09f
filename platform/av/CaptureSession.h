#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/av/CaptureDeviceInput.h"
#include "platform/av/VideoDataOutput.h"
#include "platform/foundation/Error.h"

namespace platform::av {

// Moves frames from one video input to its outputs on a thread of its own. A session that
// starts on a device interrupts the session that had it; releasing a session stops its thread
// (the source closes once no input holds it). Any thread may start a session, at any time.
class CaptureSession {
 public:
  static std::shared_ptr<CaptureSession> make();
  ~CaptureSession();
  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

  // One input; outputs with supported settings, each once. Nothing changes while running.
  bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
  void addInput(std::shared_ptr<CaptureDeviceInput> input);
  bool canAddOutput(const std::shared_ptr<VideoDataOutput>& output) const;
  void addOutput(std::shared_ptr<VideoDataOutput> output);

  bool hasInput() const;
  // The newest frame any output handed on (for a preview), or absent.
  std::shared_ptr<PixelBuffer> latestPixelBuffer() const;

  // Blocks until the first frame has been read (or the source gave none); a session without an
  // input runs and delivers nothing. Call off the main thread.
  void startRunning();
  bool isRunning() const;
  // A newer session took the device over.
  bool isInterrupted() const;
  // Why frames stopped on their own (the device went away or the file ended).
  std::optional<foundation::Error> runtimeError() const;

 private:
  CaptureSession();
  struct Pump;
  std::shared_ptr<Pump> pump_;
};

}  // namespace platform::av
