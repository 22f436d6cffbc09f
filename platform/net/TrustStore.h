#pragma once

#include <optional>
#include <string>

namespace platform::net {

// Which certificate authorities verify the servers' certificates. Verification is never turned
// off: without a test authority the system's authorities are used.
class TrustStore {
 public:
  // The PEM file of the only authority to trust instead of the system's; absent normally.
  static std::optional<std::string> testAuthority();

#ifdef KD_TEST_HOOKS
  // Test builds only: trust the local stand-in's authority alone.
  static void useTestAuthority(std::string pemFile);
  static void useSystemAuthorities();
#endif
};

}  // namespace platform::net
