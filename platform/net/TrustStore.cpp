/*
 * Keeps, under one mutex, the optional path of a PEM file that testAuthority reads and that the
 * test-build hooks set or clear.
 */
#include "platform/net/TrustStore.h"

#include <mutex>

namespace platform::net {

namespace {
std::mutex& trustMutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<std::string>& authorityFile() {
  static std::optional<std::string> file;
  return file;
}
}  // namespace

std::optional<std::string> TrustStore::testAuthority() {
  std::lock_guard lock(trustMutex());
  // Returns a copy taken while the lock is held, so the caller keeps no reference into the shared
  // value.
  return authorityFile();
}

#ifdef KD_TEST_HOOKS
void TrustStore::useTestAuthority(std::string pemFile) {
  std::lock_guard lock(trustMutex());
  authorityFile() = std::move(pemFile);
}

void TrustStore::useSystemAuthorities() {
  std::lock_guard lock(trustMutex());
  authorityFile().reset();
}
#endif

}  // namespace platform::net
