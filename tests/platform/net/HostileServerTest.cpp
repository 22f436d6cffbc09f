/*
 * Sends requests to a scripted TLS server that misbehaves, through both HTTPClient and raw
 * URLSession, and reduces each result to an Outcome. The tests cover a POST whose connection dies
 * unanswered, which must not be retried. Bodies whose end cannot be proven must fail, as must
 * bodies over 16 MiB, while exactly 16 MiB must arrive. Each table of cases runs against every
 * entry of kClients.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/dispatch/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/URLSession.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/ScriptedTlsServer.h"

using namespace platform;
using kd_test::httpAnswer;
using kd_test::ScriptedAnswer;
using kd_test::ScriptedTlsServer;
using kd_test::waitFor;
using Then = ScriptedAnswer::Then;

namespace {

const std::string kPath = "v1/sdk/identity/document-capture/ocr";
constexpr std::size_t kMiB = 1024 * 1024;

// What one request ended in: the status and body, or the error's description.
struct Outcome {
  std::optional<int> status;
  std::string body;
  std::optional<std::string> error;
};

// The completion writes the local `answer` by reference, so this waits until it is set before
// reading it.
Outcome viaHTTPClient(const std::string& url) {
  std::optional<net::DataResponse> answer;
  net::HTTPClient::shared().request(
      url, net::HTTPMethod::post(), {{"a", "b"}},
      [&](net::DataResponse response) { answer = std::move(response); });
  EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
  Outcome outcome;
  if (!answer)
    return outcome;
  if (answer->response)
    outcome.status = answer->response->statusCode;
  if (answer->data)
    outcome.body.assign(answer->data->begin(), answer->data->end());
  if (answer->error)
    outcome.error = answer->error->localizedDescription;
  return outcome;
}

// The callback fills the outcome under the mutex, and the wait reads it under the same mutex, so
// the hand-off holds whichever thread runs the callback.
Outcome viaURLSession(const std::string& url) {
  std::mutex mutex;
  std::optional<Outcome> outcome;
  net::URLRequest request(*foundation::URL::fromString(url));
  request.httpMethod = "POST";
  request.httpBody = net::Data{'x'};
  net::URLSession::shared()
      .dataTask(request,
                [&](std::optional<net::Data> data, std::optional<net::HTTPURLResponse> response,
                    std::optional<foundation::Error> error) {
                  Outcome o;
                  if (response)
                    o.status = response->statusCode;
                  if (data)
                    o.body.assign(data->begin(), data->end());
                  if (error)
                    o.error = error->localizedDescription;
                  std::lock_guard lock(mutex);
                  outcome = std::move(o);
                })
      ->resume();
  EXPECT_TRUE(waitFor([&] {
    std::lock_guard lock(mutex);
    return outcome.has_value();
  }));
  std::lock_guard lock(mutex);
  return outcome.value_or(Outcome{});
}

// Runs every table of cases through both client paths.
const struct {
  const char* name;
  std::function<Outcome(const std::string&)> send;
} kClients[] = {{"HTTPClient", viaHTTPClient}, {"URLSession", viaURLSession}};

std::string lengthHeader(std::size_t length) {
  return "Content-Length: " + std::to_string(length) + "\r\n";
}

}  // namespace

TEST(HostileServer, APostIsNeverSentAgainWhenItsConnectionDiesUnanswered) {
  for (const auto& client : kClients) {
    SCOPED_TRACE(client.name);
    // The first request is answered on a connection that stays open; the next one is read in
    // full and its connection closed unanswered. A third answer waits for a copy.
    ScriptedTlsServer server({{httpAnswer(200, lengthHeader(6), "first!"), {}, Then::keepOpen},
                              {{}, {}, Then::cut},
                              {httpAnswer(200, lengthHeader(5), "copy!"), {}, Then::keepOpen}},
                             2);
    const Outcome first = client.send(server.url(kPath));
    EXPECT_EQ(first.body, "first!");
    // The second POST's connection is closed after the request is read, so it must fail with
    // connection lost and no partial body.
    const Outcome second = client.send(server.url(kPath));
    EXPECT_EQ(second.error, "The network connection was lost.");
    EXPECT_TRUE(second.body.empty()) << second.body;
    // Only two requests read proves the POST was not sent again on a new connection.
    EXPECT_EQ(server.requestsRead(), 2);
  }
}

TEST(HostileServer, AnAnswerWhoseEndCannotBeProvenFails) {
  const std::string body = R"({"ok":true})";
  const std::string chunked = "Transfer-Encoding: chunked\r\n";
  const struct {
    const char* what;
    ScriptedAnswer answer;
    std::optional<std::string> completeBody;  // absent: the answer is cut short
  } cases[] = {
      {"no length, cut", {httpAnswer(200, "", body.substr(0, 8)), {}, Then::cut}, {}},
      {"no length, closed", {httpAnswer(200, "", body), {}, Then::closeNotify}, body},
      {"length not reached, cut",
       {httpAnswer(200, lengthHeader(11), "{\"ok\""), {}, Then::cut},
       {}},
      {"length not reached, closed",
       {httpAnswer(200, lengthHeader(11), "{\"ok\""), {}, Then::closeNotify},
       {}},
      {"no last chunk, cut", {httpAnswer(200, chunked, "5\r\n{\"ok\"\r\n"), {}, Then::cut}, {}},
      {"no last chunk, closed",
       {httpAnswer(200, chunked, "5\r\n{\"ok\"\r\n"), {}, Then::closeNotify},
       {}},
      {"last chunk, cut",
       {httpAnswer(200, chunked, "b\r\n" + body + "\r\n0\r\n\r\n"), {}, Then::cut},
       body},
  };
  // An 11-byte length or a chunked body without its final 0 chunk fails even when TLS closes
  // cleanly. With no length at all, only a clean close proves the end, so a cut fails. Once the
  // final chunk has arrived, a later cut does not matter.
  for (const auto& client : kClients) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(client.name) + ": " + c.what);
      ScriptedTlsServer server({c.answer}, 1);
      const Outcome outcome = client.send(server.url(kPath));
      if (c.completeBody) {
        EXPECT_EQ(outcome.status, 200);
        EXPECT_EQ(outcome.body, *c.completeBody);
        EXPECT_FALSE(outcome.error);
      } else {
        EXPECT_EQ(outcome.error, "The network connection was lost.");
        EXPECT_TRUE(outcome.body.empty()) << outcome.body;
      }
    }
  }
}

TEST(HostileServer, AnAnswerPastSixteenMebibytesFails) {
  const std::string big(17 * kMiB, 'a');
  const std::string chunk = "100000\r\n" + std::string(kMiB, 'a') + "\r\n";
  const struct {
    const char* what;
    ScriptedAnswer answer;
  } cases[] = {
      {"with its length", {httpAnswer(200, lengthHeader(big.size()), big), {}, Then::closeNotify}},
      {"without a length", {httpAnswer(200, "", big), {}, Then::closeNotify}},
      {"endless chunks",
       {httpAnswer(200, "Transfer-Encoding: chunked\r\n", ""), chunk, Then::closeNotify}},
  };
  for (const auto& client : kClients) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(client.name) + ": " + c.what);
      ScriptedTlsServer server({c.answer}, 1);
      const Outcome outcome = client.send(server.url(kPath));
      // Each over-size case must fail with the size error and no partial body, whether or not a
      // length was announced.
      EXPECT_EQ(outcome.error, "The server's answer is larger than 16 MiB.");
      EXPECT_TRUE(outcome.body.empty()) << outcome.body.size() << " bytes";
    }
  }
}

// An answer of exactly 16 MiB must arrive whole, so the limit itself is allowed.
TEST(HostileServer, AnAnswerOfSixteenMebibytesArrivesWhole) {
  const std::string body(16 * kMiB, 'a');
  ScriptedTlsServer server(
      {{httpAnswer(200, lengthHeader(body.size()), body), {}, Then::closeNotify}}, 1);
  const Outcome outcome = viaHTTPClient(server.url(kPath));
  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(outcome.body.size(), body.size());
}
