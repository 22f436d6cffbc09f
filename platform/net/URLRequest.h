#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/URL.h"
#include "platform/net/Data.h"

namespace platform::net {

// A request of a URL session: address, method text, headers, body, cache policy, time-out.
class URLRequest {
 public:
  // Nothing is cached: the protocol's policy for the requests sent here is to load them.
  enum class CachePolicy { useProtocolCachePolicy };

  explicit URLRequest(foundation::URL url,
                      CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                      dispatch::Duration timeoutInterval = dispatch::Duration(60))
      : url(std::move(url)), cachePolicy(cachePolicy), timeoutInterval(timeoutInterval) {}

  foundation::URL url;
  CachePolicy cachePolicy;
  // The request fails once no data has moved for this long.
  dispatch::Duration timeoutInterval;
  std::string httpMethod = "GET";
  // In-memory body; absent: sent without a body.
  std::optional<Data> httpBody;

  // Sets a header, replacing one of the same name (names compare without case).
  void setValue(std::string value, std::string_view field);
  std::optional<std::string> value(std::string_view field) const;
  const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const {
    return headers_;
  }

 private:
  std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace platform::net
