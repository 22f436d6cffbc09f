#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/av/CaptureDevice.h"
#include "platform/av/sample/SampleDocumentCamera.h"
#include "platform/dispatch/Clock.h"
#include "platform/json/Value.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/ViewController.h"
#include "tools/identity-stub/IdentityStub.h"

namespace kandorell {
class CaptureViewController;
}

namespace kd_test {

// What a whole flow needs on a machine without a camera or accounts: the sample camera filming
// portrait frames, registered as the back camera, and the local stand-in with both services
// pointed at it. One serves any number of flows.
class FlowServices {
 public:
  explicit FlowServices(platform::dispatch::Duration frameInterval);
  ~FlowServices();
  FlowServices(const FlowServices&) = delete;
  FlowServices& operator=(const FlowServices&) = delete;

  // False when the stand-in did not start.
  bool started() const { return started_; }
  platform::av::sample::SampleDocumentCamera& camera() { return *camera_; }

 private:
  identity_stub::IdentityStub standIn_;
  bool started_ = false;
  std::shared_ptr<platform::av::sample::SampleDocumentCamera> camera_;
  std::shared_ptr<platform::av::CaptureDevice> device_;
};

// One whole flow started from `host` in the shell's window: the greeting, the selection of a
// Texas driver's licence, the capture of its front and back with the sample camera, the result
// read by the stand-in, and the close. Time moves only on the main loop's clock; camera frames
// and answers are waited for without moving it. Holds nothing of the flow once run() returns,
// only weak pointers to what it saw.
class WholeFlow {
 public:
  static constexpr int kFramesToCapture = 100;

  struct Seen {
    std::string what;
    std::weak_ptr<const void> object;
  };

  // `framesPerSide` frames with a rectangle capture each side (a real capture takes 100); fewer
  // make a quicker test of the same steps.
  WholeFlow(platform::shell::HeadlessShell& shell,
            std::shared_ptr<platform::ui::ViewController> host, FlowServices& services,
            int framesPerSide = kFramesToCapture);

  // Empty when the flow reached the host's callback, otherwise the step that failed.
  std::string run();

  const std::vector<Seen>& seen() const { return seen_; }
  // What is still alive of what the flow made, by name and separated by commas; empty when
  // nothing is.
  std::string survivors() const;
  int callbacks() const { return callbacks_; }
  const std::optional<platform::json::Dictionary>& result() const { return result_; }

  // Lets work on other threads that may still post to the main queue finish, and runs what it
  // posted, without moving the clock.
  static void drainBackgroundWork();

 private:
  void see(std::string what, const std::shared_ptr<const void>& object);
  // The frame the capture screen's camera handed on last, when it is a new one.
  void seeLatestFrame();
  // Swipes the screen up until the view of that name is on it whole; false when it does not come.
  bool scrollIntoView(const std::string& name);
  // Lets time pass until `condition` holds, waiting for other threads at each step; false when
  // it does not hold within `seconds` of the clock.
  bool settleUntil(const std::function<bool()>& condition, double seconds);
  // Runs while the camera films, without moving the clock, until `condition` holds.
  bool filmUntil(const std::function<bool()>& condition);
  std::shared_ptr<platform::ui::ViewController> top() const;

  platform::shell::HeadlessShell& shell_;
  std::weak_ptr<platform::ui::ViewController> host_;
  FlowServices& services_;
  int framesPerSide_;
  std::vector<Seen> seen_;
  std::weak_ptr<const void> latestFrame_;
  std::weak_ptr<kandorell::CaptureViewController> capture_;
  int callbacks_ = 0;
  std::optional<platform::json::Dictionary> result_;
};

}  // namespace kd_test
