#pragma once

#include <optional>
#include <string>

#include "core/Appearance.h"

namespace kandorell {

// The merchant identifier and appearance of the last KD made; empty and absent before. Read and
// replaced on the main thread.
std::string& currentMerchantId();
std::optional<Appearance>& currentAppearance();

}  // namespace kandorell
