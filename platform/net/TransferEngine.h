#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/net/Data.h"

namespace platform::net {

struct TransferRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<Data> body;  // absent: sent without a body
  // The transfer fails with URLError::timedOut() once no data has moved for this long on the
  // main run loop's clock.
  dispatch::Duration timeout{60};
};

// Either a response (status and body bytes, possibly none) or an error.
struct TransferResult {
  std::optional<int> status;
  Data body;
  std::optional<foundation::Error> error;
};

// Runs HTTPS transfers side by side on one worker thread (libcurl's multi interface), so that no
// caller blocks on the network. Certificates are always verified (see TrustStore). Only https
// addresses are accepted. A transfer counts as background activity until its finish has run.
// A request that is not idempotent (a POST) always goes on a connection of its own, so that it is
// never sent twice.
class TransferEngine {
 public:
  // The largest answer body taken; a longer one fails with URLError::answerTooLarge().
  static constexpr std::size_t maximumBodySize = 16 * 1024 * 1024;

  using Finish = std::function<void(TransferResult)>;

  static TransferEngine& shared();
  ~TransferEngine();
  TransferEngine(const TransferEngine&) = delete;
  TransferEngine& operator=(const TransferEngine&) = delete;

  // `finish` runs exactly once, on the worker thread.
  void start(TransferRequest request, Finish finish);

 private:
  TransferEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
