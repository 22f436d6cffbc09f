#pragma once

#include <string>

namespace kandorell {

// The base addresses of the identity service and the media upload service: build settings,
// HTTPS, each ending in "/". A request's address is the base followed by its path.
struct ServiceAddresses {
  static std::string identityBase();
  static std::string mediaBase();

#ifdef KD_TEST_HOOKS
  // Test builds only: point both services at the local stand-in.
  static void useForTesting(std::string identityBase, std::string mediaBase);
  static void useBuildSettings();
#endif
};

}  // namespace kandorell
