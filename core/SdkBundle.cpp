/*
 * Looks the SDK bundle up once, by the identifier the build defines, and returns the same pointer,
 * null included, on every call.
 */
#include "core/SdkBundle.h"

namespace kandorell {

const std::shared_ptr<platform::foundation::Bundle>& sdkBundle() {
  static const auto bundle = platform::foundation::Bundle::withIdentifier(KD_SDK_BUNDLE_IDENTIFIER);
  return bundle;
}

}  // namespace kandorell
