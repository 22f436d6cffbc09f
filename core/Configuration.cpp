/*
 * Keeps the merchant identifier and the appearance in function-local statics; callers read and
 * assign them through the returned references.
 */
#include "core/Configuration.h"

namespace kandorell {

std::string& currentMerchantId() {
  static std::string merchantId;
  return merchantId;
}

std::optional<Appearance>& currentAppearance() {
  static std::optional<Appearance> appearance;
  return appearance;
}

}  // namespace kandorell
