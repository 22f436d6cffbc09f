/*
 * Implements Passkey's one method, which prints a fixed word.
 */
#include "core/Passkey.h"

#include "platform/foundation/Console.h"

namespace kandorell {

void Passkey::printSecret() const {
  platform::foundation::print("Secret");
}

}  // namespace kandorell
