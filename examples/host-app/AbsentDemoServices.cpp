// The demo services of a host built against the installed SDK, which ships neither the sample
// camera nor the stand-in service: the host films with the machine's camera and talks to the
// service addresses the SDK was built with.
#include "DemoServices.h"

namespace host_app {

struct DemoServices::Parts {};

DemoServices::DemoServices() = default;

DemoServices::~DemoServices() = default;

bool DemoServices::useSampleCamera(std::string* error) {
  *error = "the installed SDK has no sample camera";
  return false;
}

void DemoServices::showOnCamera(const std::string&) {}

bool DemoServices::useStandIn(std::string* error) {
  *error = "the installed SDK has no local stand-in service";
  return false;
}

}  // namespace host_app
