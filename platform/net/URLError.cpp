/*
 * Builds transfer errors in URLError's domain, each with a fixed code and a readable description,
 * and maps libcurl result codes onto them.
 */
#include "platform/net/URLError.h"

#include <curl/curl.h>

namespace platform::net {

namespace {
foundation::Error make(int code, std::string description) {
  return foundation::Error{URLError::domain, code, std::move(description)};
}
}  // namespace

// fromTransfer also returns this for CURLE_OPERATION_TIMEDOUT, so the engine's own timeout and
// libcurl's give the same error.
foundation::Error URLError::timedOut() {
  return make(-1001, "The request timed out.");
}

foundation::Error URLError::badRequest() {
  return make(-1000, "The request is not valid.");
}

foundation::Error URLError::connectionLost() {
  return make(-1005, "The network connection was lost.");
}

foundation::Error URLError::answerTooLarge() {
  return make(-1103, "The server's answer is larger than 16 MiB.");
}

// Several CURLcodes share one error: a short, empty or broken send or receive all become
// connectionLost, and CURLE_FILESIZE_EXCEEDED becomes answerTooLarge, so callers see one error
// however libcurl reported the case.
foundation::Error URLError::fromTransfer(int curlCode) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
      return timedOut();
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return make(-1002, "The address is not a supported URL.");
    case CURLE_COULDNT_RESOLVE_HOST:
      return make(-1003, "A server with the specified hostname could not be found.");
    case CURLE_COULDNT_CONNECT:
      return make(-1004, "Could not connect to the server.");
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return connectionLost();
    case CURLE_FILESIZE_EXCEEDED:
      return answerTooLarge();
    case CURLE_PEER_FAILED_VERIFICATION:
      return make(-1202, "The certificate for this server is invalid.");
    case CURLE_SSL_CONNECT_ERROR:
      return make(-1200, "A secure connection to the server could not be made.");
    case CURLE_SSL_CACERT_BADFILE:
      return make(-1204, "The trusted certificate authorities could not be read.");
    default:
      // Any other code gets code -1 and libcurl's own text for it, so the description still names
      // the cause.
      return make(-1, std::string("The request failed: ") +
                          curl_easy_strerror(static_cast<CURLcode>(curlCode)) + ".");
  }
}

}  // namespace platform::net
