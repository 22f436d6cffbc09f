#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ApiResult.h"
#include "core/UploadFile.h"
#include "platform/foundation/Error.h"
#include "platform/json/Value.h"
#include "platform/net/Data.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPURLResponse.h"

namespace kandorell {

using TextDictionary = std::map<std::string, std::string>;

// The client of the identity service and the media upload service. It holds no state; every
// request that is sent ends in exactly one call of its completion.
class Service {
 public:
  using Completion = std::function<void(ApiResult)>;

  Service() = delete;

  // A form-URL-encoded identity request; the completion runs on the main queue.
  static void request(const std::string& path, const platform::net::HTTPMethod& method,
                      const std::optional<platform::json::Dictionary>& parameters,
                      Completion completion);

  // A multipart upload of files, each a part named "files"; the completion runs on the URL
  // session's delegate queue. `parameters` reach only the diagnostic line of the answer. When
  // no address can be formed, nothing is sent and the completion is not called.
  static void upload(const std::string& path, const platform::net::HTTPMethod& method,
                     const std::optional<TextDictionary>& parameters,
                     const std::optional<std::vector<UploadFile>>& files, Completion completion);

  // "Boundary-" and a number drawn uniformly from 1000 to 9999.
  static std::string makeBoundary();
  static platform::net::Data makeMultipartBody(const std::string& name,
                                               const std::vector<UploadFile>& files,
                                               const std::string& boundary);

  // The answer handlers take the body over into the result instead of copying it.
  static void handleIdentityResponse(platform::net::DataResponse response,
                                     const Completion& completion);
  static void handleUploadResponse(std::optional<platform::net::Data> data,
                                   const std::optional<platform::net::HTTPURLResponse>& response,
                                   const std::optional<platform::foundation::Error>& error,
                                   const std::optional<TextDictionary>& parameters,
                                   const Completion& completion);
};

}  // namespace kandorell
