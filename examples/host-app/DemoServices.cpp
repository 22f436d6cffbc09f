#include "DemoServices.h"

#include "platform/av/sample/SampleDocumentCamera.h"

#ifdef KD_TEST_HOOKS
#include "core/ServiceAddresses.h"
#include "platform/net/TrustStore.h"
#include "tools/identity-stub/IdentityStub.h"
#endif

namespace host_app {

using platform::av::sample::DocumentKind;

struct DemoServices::Parts {
  std::shared_ptr<platform::av::sample::SampleDocumentCamera> camera;
  std::shared_ptr<platform::av::CaptureDevice> device;
#ifdef KD_TEST_HOOKS
  // Only builds with test hooks have the stand-in.
  std::unique_ptr<identity_stub::IdentityStub> standIn;
#endif
};

DemoServices::DemoServices() : parts_(std::make_unique<Parts>()) {}

DemoServices::~DemoServices() {
  if (parts_->device)
    platform::av::CaptureDevice::unregisterDevice(parts_->device);
#ifdef KD_TEST_HOOKS
  if (parts_->standIn)
    parts_->standIn->stop();
#endif
}

bool DemoServices::useSampleCamera(std::string*) {
  // Repeated calls keep the camera and device made by the first call.
  if (parts_->camera)
    return true;
  // Portrait frames, as a phone held upright films them.
  parts_->camera = platform::av::sample::SampleDocumentCamera::make(1080, 1920, 15);
  parts_->camera->show(DocumentKind::idFront);
  parts_->device = parts_->camera->makeDevice();
  platform::av::CaptureDevice::registerDevice(parts_->device);
  return true;
}

void DemoServices::showOnCamera(const std::string& kind) {
  if (!parts_->camera)
    return;
  // Any other kind shows none.
  parts_->camera->show(kind == "front"      ? DocumentKind::idFront
                       : kind == "back"     ? DocumentKind::idBack
                       : kind == "passport" ? DocumentKind::passport
                                            : DocumentKind::none);
}

bool DemoServices::useStandIn(std::string* error) {
#ifdef KD_TEST_HOOKS
  if (parts_->standIn)
    return true;
  auto standIn = std::make_unique<identity_stub::IdentityStub>();
  if (!standIn->start()) {
    *error = "the local stand-in service did not start";
    return false;
  }
  platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
  kandorell::ServiceAddresses::useForTesting(standIn->baseAddress(), standIn->baseAddress());
  parts_->standIn = std::move(standIn);
  return true;
#else
  *error = "this build has no test hooks (configure with -DKD_TEST_HOOKS=ON)";
  return false;
#endif
}

}  // namespace host_app
