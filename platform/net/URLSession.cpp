/*
 * Turns a session's data tasks into TransferEngine transfers and hands each result back on the
 * session's serial delegate queue. On resume a task copies its request into a TransferRequest, and
 * the finish callback captures copies of the completion and the queue, so the task object may be
 * released while the transfer runs.
 */
#include "platform/net/URLSession.h"

#include "platform/net/TransferEngine.h"

namespace platform::net {

URLSessionDataTask::URLSessionDataTask(URLRequest request, DataTaskCompletion completion,
                                       std::shared_ptr<dispatch::DispatchQueue> delegateQueue)
    : request_(std::move(request)),
      completion_(std::move(completion)),
      delegateQueue_(std::move(delegateQueue)) {}

void URLSessionDataTask::resume() {
  // A second resume returns here, so one task never starts two transfers.
  if (resumed_)
    return;
  resumed_ = true;
  TransferRequest transfer;
  transfer.url = request_.url.absoluteString();
  transfer.method = request_.httpMethod;
  transfer.headers = request_.allHTTPHeaderFields();
  transfer.body = request_.httpBody;
  transfer.timeout = request_.timeoutInterval;
  // Copied before the transfer is moved into start, for the response built later.
  std::string url = transfer.url;
  TransferEngine::shared().start(
      std::move(transfer),
      [url = std::move(url), completion = completion_, queue = delegateQueue_](TransferResult r) {
        queue->async([url, completion, r = std::move(r)]() mutable {
          if (r.error) {
            completion(std::nullopt, std::nullopt, std::move(r.error));
          } else {
            // A result with no error and no status yields a response with status 0.
            completion(std::move(r.body), HTTPURLResponse{url, r.status.value_or(0)}, std::nullopt);
          }
        });
      });
}

URLSession& URLSession::shared() {
  static URLSession session;
  return session;
}

URLSession::URLSession()
    : delegateQueue_(dispatch::DispatchQueue::makeSerial("URLSession.delegate")) {
  // Made first, so that the transfer worker outlives the session.
  TransferEngine::shared();
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request,
                                                         DataTaskCompletion completion) {
  return std::make_shared<URLSessionDataTask>(std::move(request), std::move(completion),
                                              delegateQueue_);
}

}  // namespace platform::net
