#include "examples/host-app/DemoServices.h"

#ifdef KD_TEST_HOOKS
#include "core/ServiceAddresses.h"
#include "platform/net/TrustStore.h"
#include "tools/identity-stub/IdentityStub.h"
#endif

namespace host_app {

using platform::av::sample::DocumentKind;

DemoServices::DemoServices() = default;

DemoServices::~DemoServices() {
  if (device_)
    platform::av::CaptureDevice::unregisterDevice(device_);
#ifdef KD_TEST_HOOKS
  if (standIn_)
    standIn_->stop();
#endif
}

void DemoServices::useSampleCamera() {
  if (camera_)
    return;
  // Portrait frames, as a phone held upright films them.
  camera_ = platform::av::sample::SampleDocumentCamera::make(1080, 1920, 15);
  camera_->show(DocumentKind::idFront);
  device_ = camera_->makeDevice();
  platform::av::CaptureDevice::registerDevice(device_);
}

void DemoServices::showOnCamera(const std::string& kind) {
  if (!camera_)
    return;
  camera_->show(kind == "front"      ? DocumentKind::idFront
                : kind == "back"     ? DocumentKind::idBack
                : kind == "passport" ? DocumentKind::passport
                                     : DocumentKind::none);
}

bool DemoServices::useStandIn(std::string* error) {
#ifdef KD_TEST_HOOKS
  if (standIn_)
    return true;
  auto standIn = std::make_unique<identity_stub::IdentityStub>();
  if (!standIn->start()) {
    *error = "the local stand-in service did not start";
    return false;
  }
  platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
  kandorell::ServiceAddresses::useForTesting(standIn->baseAddress(), standIn->baseAddress());
  standIn_ = std::move(standIn);
  return true;
#else
  *error = "this build has no test hooks (configure with -DKD_TEST_HOOKS=ON)";
  return false;
#endif
}

}  // namespace host_app
