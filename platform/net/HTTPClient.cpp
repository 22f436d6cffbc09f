/*
 * Sends form-encoded requests through the shared transfer engine and turns each transfer result
 * into a DataResponse. The engine calls back on its worker thread; the answer is built there and
 * then posted to the main queue, where the completion runs.
 */
#include "platform/net/HTTPClient.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/TransferEngine.h"

namespace platform::net {

namespace {
DataResponse answerOf(const std::string& url, TransferResult result) {
  DataResponse answer;
  // A response is reported only when the transfer produced a status.
  if (result.status)
    answer.response = HTTPURLResponse{url, *result.status};
  if (result.error) {
    answer.error = std::move(result.error);
  } else if (result.body.empty()) {
    answer.error = HTTPClient::emptyBodyError();
  } else {
    answer.data = std::move(result.body);
  }
  return answer;
}
}  // namespace

foundation::Error HTTPClient::emptyBodyError() {
  return foundation::Error{errorDomain, 1, "The server's answer had no content."};
}

HTTPClient& HTTPClient::shared() {
  static HTTPClient client;
  return client;
}

void HTTPClient::request(const std::string& url, const HTTPMethod& method,
                         const json::Dictionary& parameters,
                         std::function<void(DataResponse)> completion) {
  const std::string encoded = formURLEncode(parameters);
  TransferRequest transfer;
  transfer.method = method.rawValue;
  transfer.timeout = timeout_;
  transfer.url = url;
  transfer.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
  transfer.body = Data(encoded.begin(), encoded.end());
  TransferEngine::shared().start(
      std::move(transfer), [url, completion = std::move(completion)](TransferResult result) {
        dispatch::DispatchQueue::main().async(
            [completion, answer = answerOf(url, std::move(result))]() mutable {
              completion(std::move(answer));
            });
      });
}

}  // namespace platform::net
