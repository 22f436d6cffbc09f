/*
 * Returns the base addresses of the two services. Without KD_TEST_HOOKS they are the build's
 * compile-time macros. With it, a mutex-guarded override, set by useForTesting and cleared by
 * useBuildSettings, takes precedence over those macros for both services together.
 */
#include "core/ServiceAddresses.h"

#include <mutex>
#include <optional>
#include <utility>

namespace kandorell {

#ifdef KD_TEST_HOOKS
namespace {
struct Override {
  std::mutex mutex;
  std::optional<std::pair<std::string, std::string>> bases;
};
Override& testOverride() {
  static Override value;
  return value;
}
}  // namespace

std::string ServiceAddresses::identityBase() {
  auto& o = testOverride();
  std::lock_guard lock(o.mutex);
  // Both bases come from one optional pair, so either both are overridden or neither is, and the
  // lock keeps a reader from seeing a half-written pair.
  return o.bases ? o.bases->first : std::string(KD_IDENTITY_BASE_URL);
}

std::string ServiceAddresses::mediaBase() {
  auto& o = testOverride();
  std::lock_guard lock(o.mutex);
  return o.bases ? o.bases->second : std::string(KD_MEDIA_BASE_URL);
}

void ServiceAddresses::useForTesting(std::string identityBase, std::string mediaBase) {
  auto& o = testOverride();
  std::lock_guard lock(o.mutex);
  o.bases.emplace(std::move(identityBase), std::move(mediaBase));
}

void ServiceAddresses::useBuildSettings() {
  auto& o = testOverride();
  std::lock_guard lock(o.mutex);
  o.bases.reset();
}
#else
std::string ServiceAddresses::identityBase() {
  return KD_IDENTITY_BASE_URL;
}

std::string ServiceAddresses::mediaBase() {
  return KD_MEDIA_BASE_URL;
}
#endif

}  // namespace kandorell
