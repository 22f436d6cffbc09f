#pragma once

#include <memory>
#include <string>

namespace host_app {

// What the demo puts in place of hardware and accounts a fresh machine lacks: a camera that films
// sample documents, and the local stand-in for the identity and media services. Both come from
// the SDK's own build; a host built against the installed SDK has neither and says so.
class DemoServices {
 public:
  DemoServices();
  ~DemoServices();
  DemoServices(const DemoServices&) = delete;
  DemoServices& operator=(const DemoServices&) = delete;

  // Registers the sample camera as the device the capture screen finds first; false with the
  // reason when this build has none.
  bool useSampleCamera(std::string* error);
  // Shows "none", "front", "back" or "passport" on the sample camera, if there is one.
  void showOnCamera(const std::string& kind);

  // Starts the stand-in and points the SDK at it; false with the reason when this build has no
  // test hooks or the stand-in cannot start.
  bool useStandIn(std::string* error);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace host_app
