#pragma once

#include <string>

#include "tools/identity-stub/IdentityStub.h"

namespace kd_test {

// The identity stand-in, started on a free port, with the client trusting its authority alone.
class LocalStandIn {
 public:
  explicit LocalStandIn(identity_stub::Certificate certificate = identity_stub::TestPki::server());
  ~LocalStandIn();

  identity_stub::IdentityStub& stub() { return stub_; }
  std::string url(const std::string& path) const { return stub_.baseAddress() + path; }

 private:
  identity_stub::IdentityStub stub_;
};

}  // namespace kd_test
