#pragma once

#include <memory>

#include "platform/foundation/Bundle.h"

namespace kandorell {

// The SDK's resource bundle, found by the build's bundle identifier on first use; null when no
// bundle has it.
const std::shared_ptr<platform::foundation::Bundle>& sdkBundle();

}  // namespace kandorell
