#pragma once

#include "platform/foundation/Error.h"

namespace platform::net {

// Errors of transfers, with descriptions a person can read (they may reach the screen).
struct URLError {
  static constexpr const char* domain = "URLErrorDomain";

  static foundation::Error timedOut();
  // A request that cannot be sent as given (a method or header that is not valid HTTP).
  static foundation::Error badRequest();
  // The connection ended before the whole answer had come.
  static foundation::Error connectionLost();
  // An answer body past TransferEngine::maximumBodySize.
  static foundation::Error answerTooLarge();
  // The error of a failed libcurl transfer, by its CURLcode.
  static foundation::Error fromTransfer(int curlCode);
};

}  // namespace platform::net
