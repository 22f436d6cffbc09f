#include "tests/support/flow/WholeFlow.h"

#include <algorithm>
#include <chrono>

#include "core/ServiceAddresses.h"
#include "flow/KD.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/entry/EntryViewController.h"
#include "flow/home/HomeViewController.h"
#include "flow/result/ResultViewController.h"
#include "platform/dispatch/BackgroundActivity.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/TrustStore.h"
#include "platform/ui/NavigationController.h"

namespace kd_test {

namespace av = platform::av;
using av::sample::DocumentKind;
using platform::dispatch::BackgroundActivity;
using platform::dispatch::Duration;

namespace {

// The sample camera's table on which the documents are found in portrait frames.
constexpr std::uint64_t kSampleScene = 15;
// The seconds of clock that each step of settleUntil moves.
constexpr double kStep = 0.1;
// The most swipes that scrollIntoView makes before it gives up.
constexpr int kMostDrags = 5;
// Wall-clock bound on a wait for camera frames (a capture takes 100 frames with a rectangle).
constexpr Duration kFilmingBound{120};

platform::dispatch::RunLoop& loop() {
  return platform::dispatch::RunLoop::main();
}

template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<platform::ui::ViewController>& controller) {
  return std::dynamic_pointer_cast<T>(controller);
}

}  // namespace

FlowServices::FlowServices(Duration frameInterval)
    : camera_(av::sample::SampleDocumentCamera::make(1080, 1920, kSampleScene)) {
  started_ = standIn_.start();
  if (started_) {
    platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
    kandorell::ServiceAddresses::useForTesting(standIn_.baseAddress(), standIn_.baseAddress());
  }
  device_ = camera_->makeDevice(frameInterval);
  av::CaptureDevice::registerDevice(device_);
}

FlowServices::~FlowServices() {
  // These steps undo the constructor's in reverse order.
  av::CaptureDevice::unregisterDevice(device_);
  kandorell::ServiceAddresses::useBuildSettings();
  standIn_.stop();
}

WholeFlow::WholeFlow(platform::shell::HeadlessShell& shell,
                     std::shared_ptr<platform::ui::ViewController> host, FlowServices& services,
                     int framesPerSide)
    : shell_(shell), host_(host), services_(services), framesPerSide_(framesPerSide) {
  // The two constants must stay equal, since run() derives the capture screen's starting count
  // from this one.
  static_assert(kFramesToCapture == kandorell::CaptureViewController::kFramesToCapture);
}

void WholeFlow::see(std::string what, const std::shared_ptr<const void>& object) {
  // Null pointers are not recorded. Only weak pointers are kept, so recording an object never
  // extends its lifetime.
  if (object)
    seen_.push_back({std::move(what), object});
}

void WholeFlow::seeLatestFrame() {
  const auto capture = capture_.lock();
  if (!capture || !capture->videoOutput)
    return;
  const std::shared_ptr<const void> frame = capture->videoOutput->latestPixelBuffer();
  // When neither pointer is owner_before the other, both share one owner: this is the frame
  // recorded last time, and it is not recorded again.
  if (!frame || (!frame.owner_before(latestFrame_) && !latestFrame_.owner_before(frame)))
    return;
  latestFrame_ = frame;
  see("a pixel buffer", frame);
}

std::string WholeFlow::survivors() const {
  std::vector<std::string> alive;
  for (const auto& seen : seen_) {
    // Each name appears once, in the order it was first seen, so several live pixel buffers give a
    // single "a pixel buffer".
    if (!seen.object.expired() && std::find(alive.begin(), alive.end(), seen.what) == alive.end())
      alive.push_back(seen.what);
  }
  std::string text;
  for (const auto& name : alive)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

void WholeFlow::drainBackgroundWork() {
  // Every BackgroundActivity must end before the queue is run dry, so work that one of them posts
  // late is not left behind.
  loop().runUntil([] { return BackgroundActivity::inFlight() == 0; }, Duration(0));
  loop().runUntilIdle();
}

bool WholeFlow::scrollIntoView(const std::string& name) {
  const auto window = shell_.window();
  const platform::gfx::Rect bounds = window->bounds();
  for (int drag = 0; drag < kMostDrags; ++drag) {
    const auto view = shell_.find(name);
    if (!view)
      return false;
    // The view's frame is converted to window coordinates so its bottom can be compared with the
    // window's. Only the bottom edge is checked.
    const platform::gfx::Rect frame = view->convert(view->bounds(), window.get());
    if (frame.maxY() <= bounds.maxY())
      return true;
    // A swipe up the screen, as a finger scrolls.
    shell_.drag({bounds.midX(), bounds.height() * 0.8}, {bounds.midX(), bounds.height() * 0.1});
    // One second of clock lets the scroll move before the view is measured again.
    shell_.advance(Duration(1));
  }
  return false;
}

bool WholeFlow::settleUntil(const std::function<bool()>& condition, double seconds) {
  // With seconds set to 2, the condition is checked about 21 times, once every 0.1 s of clock,
  // after waiting for other threads each time.
  for (double passed = 0; passed <= seconds; passed += kStep) {
    drainBackgroundWork();
    seeLatestFrame();
    if (condition())
      return true;
    shell_.advance(Duration(kStep));
  }
  return false;
}

bool WholeFlow::filmUntil(const std::function<bool()>& condition) {
  // The activity is held for the whole wait, so BackgroundActivity stays in flight while frames
  // are awaited.
  const BackgroundActivity filming;
  const auto start = std::chrono::steady_clock::now();
  // The clock stands still while anything is in flight, so this bound is the wall clock's.
  while (std::chrono::steady_clock::now() - start < kFilmingBound) {
    // Each pass of runUntil also records the newest frame. A pass that returns false is started
    // again until the wall-clock bound runs out.
    if (loop().runUntil(
            [&] {
              seeLatestFrame();
              return condition();
            },
            Duration(0)))
      return true;
  }
  return false;
}

std::shared_ptr<platform::ui::ViewController> WholeFlow::top() const {
  const auto host = host_.lock();
  const auto container =
      host ? as<platform::ui::NavigationController>(host->presentedViewController()) : nullptr;
  return container ? container->topViewController() : nullptr;
}

std::string WholeFlow::run() {
  const auto host = host_.lock();
  if (!host)
    return "there is no host screen";
  services_.camera().show(DocumentKind::idFront);
  // The callback counts each call and keeps the last result; the last step of the flow waits on
  // that count.
  kandorell::KD("soak-merchant", std::nullopt, [this](auto result) {
    ++callbacks_;
    result_ = std::move(result);
  }).startKD(host);
  if (!settleUntil([&] { return as<kandorell::EntryViewController>(top()) != nullptr; }, 2))
    return "the greeting screen did not show";
  shell_.advance(Duration(1));
  see("the navigation container", host->presentedViewController());
  see("the greeting screen", top());

  if (!shell_.tap("entry.proceed") ||
      !settleUntil([&] { return as<kandorell::HomeViewController>(top()) != nullptr; }, 2))
    return "the selection screen did not show";
  {
    const auto home = as<kandorell::HomeViewController>(top());
    see("the selection screen", home);
    see("the country list", home->dropDown);
    see("the state list", home->stateDropDown);
  }
  shell_.advance(Duration(1));
  // The helper taps a field, types a prefix, waits up to one second of clock for the matching list
  // item, and taps that item. It returns false at the first step that fails.
  const auto choose = [&](const std::string& field, const std::string& typed,
                          const std::string& item) {
    if (!shell_.tap(field))
      return false;
    shell_.advance(Duration(0.5));
    shell_.type(typed);
    return settleUntil([&] { return shell_.find(item) != nullptr; }, 1) && shell_.tap(item);
  };
  if (!choose("home.countryField", "United", "United States of America"))
    return "the country could not be chosen";
  shell_.advance(Duration(1));
  if (!choose("home.stateField", "Tex", "Texas"))
    return "the state could not be chosen";
  shell_.advance(Duration(1));
  if (!shell_.tap("Driver's License"))
    return "the ID type could not be chosen";
  shell_.advance(Duration(1));
  if (!shell_.tap("home.continue"))
    return "there is no continue button";
  shell_.advance(Duration(1));
  if (!shell_.tap("home.startScanning") ||
      !settleUntil([&] { return as<kandorell::CaptureViewController>(top()) != nullptr; }, 2))
    return "the capture screen did not show";
  shell_.advance(Duration(1));

  {
    const auto capture = as<kandorell::CaptureViewController>(top());
    capture_ = capture;
    see("the capture screen", capture);
    see("the capture session", capture->captureSession);
    see("the video output", capture->videoOutput);
    see("the device input", capture->videoInput);
    see("the preview layer", capture->videoPreviewLayer);
    see("the frame delegate", capture->frameDelegate);
    // This raises the capture screen's count so that only framesPerSide_ more rectangle frames are
    // needed. With 10 frames per side, the count starts at no less than 90 of 100; a count already
    // higher is kept.
    const auto countFrom = [&] {
      capture->rectCount = std::max(capture->rectCount, kFramesToCapture - framesPerSide_);
    };
    countFrom();
    if (!filmUntil([&] { return capture->scans.size() == 1; }))
      return "the front was not captured";
    see("the front's crop", capture->scans.front());
    // The camera switches to the back only after the front's scan has been stored.
    services_.camera().show(DocumentKind::idBack);
    // The back-of-card prompt.
    shell_.advance(Duration(3));
    // The raised starting count is applied again for the back side.
    countFrom();
    // The back is counted as done when the result screen is on top, not by a second scan.
    if (!filmUntil([&] { return as<kandorell::ResultViewController>(top()) != nullptr; }))
      return "the back was not captured";
    see("the back's crop", capture->scans.back());
  }

  {
    const auto result = as<kandorell::ResultViewController>(top());
    see("the result screen", result);
    see("the result's view model", result->viewModel);
    see("the face image", result->face_Image);
    if (!settleUntil([&] { return shell_.find("Proceed") != nullptr; }, 30))
      return "the result was not shown";
  }
  if (!scrollIntoView("Proceed") || !shell_.tap("Proceed"))
    return "the result's Proceed button could not be tapped";
  shell_.advance(Duration(1));
  if (!shell_.tap("result.close") || !settleUntil([&] { return callbacks_ > 0; }, 2))
    return "the close did not reach the host";
  // This clears the weak link to the capture screen, so seeLatestFrame records nothing more after
  // run() returns.
  capture_.reset();
  return {};
}

}  // namespace kd_test
