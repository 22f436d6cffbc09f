#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Error.h"
#include "platform/net/Data.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace platform::net {

// The completion of a data task: the body (possibly empty) and the response when one came,
// else the error.
using DataTaskCompletion = std::function<void(std::optional<Data>, std::optional<HTTPURLResponse>,
                                              std::optional<foundation::Error>)>;

// One request of a session; nothing is sent before resume().
class URLSessionDataTask {
 public:
  URLSessionDataTask(URLRequest request, DataTaskCompletion completion,
                     std::shared_ptr<dispatch::DispatchQueue> delegateQueue);

  // Starts the task; later calls do nothing.
  void resume();

 private:
  URLRequest request_;
  DataTaskCompletion completion_;
  std::shared_ptr<dispatch::DispatchQueue> delegateQueue_;
  bool resumed_ = false;
};

// A URL session: its tasks run on the transfer worker, and every completion runs on the
// session's delegate queue, one background serial queue for all its tasks. A running task needs
// no reference: it completes exactly once.
class URLSession {
 public:
  static URLSession& shared();

  std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletion completion);
  const std::shared_ptr<dispatch::DispatchQueue>& delegateQueue() const { return delegateQueue_; }

 private:
  URLSession();
  std::shared_ptr<dispatch::DispatchQueue> delegateQueue_;
};

}  // namespace platform::net
