#pragma once

#include <memory>
#include <string>

#include "platform/av/sample/SampleDocumentCamera.h"

#ifdef KD_TEST_HOOKS
namespace identity_stub {
class IdentityStub;
}
#endif

namespace host_app {

// What the demo puts in place of hardware and accounts a fresh machine lacks: a camera that films
// sample documents, and the local stand-in for the identity and media services.
class DemoServices {
 public:
  DemoServices();
  ~DemoServices();
  DemoServices(const DemoServices&) = delete;
  DemoServices& operator=(const DemoServices&) = delete;

  // Registers the sample camera as the device the capture screen finds first.
  void useSampleCamera();
  // Shows "none", "front", "back" or "passport" on the sample camera, if there is one.
  void showOnCamera(const std::string& kind);

  // Starts the stand-in and points the SDK at it; false with the reason when this build has no
  // test hooks or the stand-in cannot start.
  bool useStandIn(std::string* error);

 private:
  std::shared_ptr<platform::av::sample::SampleDocumentCamera> camera_;
  std::shared_ptr<platform::av::CaptureDevice> device_;
#ifdef KD_TEST_HOOKS
  // Only builds with test hooks have the stand-in.
  std::unique_ptr<identity_stub::IdentityStub> standIn_;
#endif
};

}  // namespace host_app
