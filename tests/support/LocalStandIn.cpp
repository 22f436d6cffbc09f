/*
 * Starts the identity stub with the given certificate, throwing if that fails, then makes the
 * client trust the test authority; destruction stops the stub.
 */
#include "tests/support/LocalStandIn.h"

#include <stdexcept>

#include "platform/net/TrustStore.h"

namespace kd_test {

LocalStandIn::LocalStandIn(identity_stub::Certificate certificate) : stub_(std::move(certificate)) {
  if (!stub_.start())
    throw std::runtime_error("the identity stand-in did not start");
  platform::net::TrustStore::useTestAuthority(identity_stub::TestPki::authorityFile());
}

LocalStandIn::~LocalStandIn() {
  stub_.stop();
}

}  // namespace kd_test
