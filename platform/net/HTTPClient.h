#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/json/Value.h"
#include "platform/net/Data.h"
#include "platform/net/HTTPURLResponse.h"

namespace platform::net {

struct HTTPMethod {
  std::string rawValue;

  static HTTPMethod post() { return {"POST"}; }
};

// An answer of the HTTP client: the body bytes with the response, or an error (then the
// response is there only when one came).
struct DataResponse {
  std::optional<HTTPURLResponse> response;
  std::optional<Data> data;
  std::optional<foundation::Error> error;
};

// The HTTP client. Requests run on the transfer worker; every answer is delivered on the main
// queue, exactly once per request, whatever its status. It adds no retries and no status checks.
class HTTPClient {
 public:
  static constexpr const char* errorDomain = "HTTPClientErrorDomain";
  // The client's own error when a response came without body bytes.
  static foundation::Error emptyBodyError();

  // The shared default session.
  static HTTPClient& shared();

  // Sends `method` to `url` with `parameters` form-URL-encoded in the body.
  void request(const std::string& url, const HTTPMethod& method, const json::Dictionary& parameters,
               std::function<void(DataResponse)> completion);

 private:
  HTTPClient() = default;
  dispatch::Duration timeout_{60};
};

}  // namespace platform::net
