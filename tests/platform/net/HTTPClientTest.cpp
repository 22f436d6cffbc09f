#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/LocalStandIn.h"
#include "tests/support/ResettingServer.h"

using namespace platform;
using namespace std::chrono_literals;
using identity_stub::Behaviour;
using identity_stub::Reply;
using kd_test::waitFor;

namespace {

const std::string kOcr = "v1/sdk/identity/document-capture/ocr";

// Every answer of one request, with whether each came on the main thread.
struct Answers {
  // Every completion call appends here, so a second answer to one request shows up as a second
  // element.
  std::vector<net::DataResponse> responses;
  bool allOnMain = true;

  // The lambda captures this, so the Answers must stay alive until the completion has run.
  std::function<void(net::DataResponse)> completion() {
    return [this](net::DataResponse response) {
      allOnMain = allOnMain && dispatch::isMainThread();
      responses.push_back(std::move(response));
    };
  }
  bool arrived() const { return !responses.empty(); }
};

// Sends one POST and returns its only answer, after checking that no second one follows.
net::DataResponse post(const std::string& url, const json::Dictionary& parameters = {}) {
  Answers answers;
  net::HTTPClient::shared().request(url, net::HTTPMethod::post(), parameters, answers.completion());
  // Checked right after request returns: nothing may be delivered synchronously.
  EXPECT_FALSE(answers.arrived()) << "the answer must come on a later turn of the main loop";
  EXPECT_TRUE(waitFor([&] { return answers.arrived(); }));
  // After the first answer, the main loop is run until idle so that any duplicate answer lands
  // before the count is checked.
  dispatch::RunLoop::main().runUntilIdle();
  EXPECT_EQ(answers.responses.size(), 1u);
  EXPECT_TRUE(answers.allOnMain);
  return answers.responses.empty() ? net::DataResponse{} : answers.responses.front();
}

// Absent data gives an empty string.
std::string text(const std::optional<net::Data>& data) {
  return data ? std::string(data->begin(), data->end()) : std::string();
}

}  // namespace

TEST(HTTPClient, PostsAFormBodyAndDeliversStatusAndBytesOnMain) {
  kd_test::LocalStandIn standIn;
  // A 422 with a body is delivered as a response with its data, not as an error.
  standIn.stub().enqueue(Reply{422, R"({"message":"no"})"});
  const auto answer = post(standIn.url(kOcr), {{"countryCode", "KE"}, {"tags", json::Array{"x"}}});
  ASSERT_TRUE(answer.response);
  EXPECT_EQ(answer.response->statusCode, 422);
  EXPECT_EQ(text(answer.data), R"({"message":"no"})");
  EXPECT_FALSE(answer.error);

  const auto received = standIn.stub().received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/" + kOcr);
  // The body is form-encoded, with the array written as tags[] and the brackets escaped.
  EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(received[0].body, "countryCode=KE&tags%5B%5D=x");
}

TEST(HTTPClient, AZeroLengthBodyIsTheClientsOwnError) {
  kd_test::LocalStandIn standIn;
  // A 200 with no body bytes must yield the client's own error domain and no data.
  standIn.stub().enqueue(Reply{200, ""});
  const auto answer = post(standIn.url(kOcr));
  EXPECT_FALSE(answer.data);
  ASSERT_TRUE(answer.error);
  EXPECT_EQ(answer.error->domain, net::HTTPClient::errorDomain);
  EXPECT_FALSE(answer.error->localizedDescription.empty());
}

TEST(HTTPClient, TransportFailuresEndInOneReadableError) {
  kd_test::LocalStandIn standIn;
  kd_test::LocalStandIn otherAuthority(identity_stub::TestPki::otherAuthorityServer());
  kd_test::ResettingServer resetting;
  // The queued behaviour serves the one request this test sends to standIn, the dropped mid-body
  // case.
  standIn.stub().enqueue(Behaviour::dropMidBody);

  const struct {
    const char* what;
    std::string url;
    const char* description;
  } cases[] = {
      {"refused", kd_test::refusedAddress() + kOcr, "Could not connect to the server."},
      {"reset", resetting.baseAddress() + kOcr,
       "A secure connection to the server could not be made."},
      {"dropped mid-body", standIn.url(kOcr), "The network connection was lost."},
      {"other authority", otherAuthority.url(kOcr), "The certificate for this server is invalid."},
      {"plain http", "http://127.0.0.1:1/" + kOcr, "The address is not a supported URL."},
  };
  // Every failure must give no data and exactly the listed description.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto answer = post(c.url);
    EXPECT_FALSE(answer.data);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->localizedDescription, c.description);
  }
}

TEST(HTTPClient, AnAnswerThatNeverComesTimesOutOnTheMainLoopsClock) {
  kd_test::LocalStandIn standIn;
  standIn.stub().enqueue(Behaviour::neverAnswer);
  Answers answers;
  net::HTTPClient::shared().request(standIn.url(kOcr), net::HTTPMethod::post(), {},
                                    answers.completion());
  // Once the request is all sent, nothing moves any more.
  ASSERT_TRUE(waitFor([&] { return standIn.stub().received().size() == 1; }));
  // The answer must not have come after 59 seconds of the main loop but must come within 2 more,
  // so the time-out falls between 59 and 61 seconds.
  dispatch::RunLoop::main().runFor(59s);
  EXPECT_FALSE(answers.arrived());
  dispatch::RunLoop::main().runFor(2s);
  ASSERT_TRUE(waitFor([&] { return answers.arrived(); }));
  // Another 120 seconds must bring no second answer.
  dispatch::RunLoop::main().runFor(120s);
  ASSERT_EQ(answers.responses.size(), 1u);
  ASSERT_TRUE(answers.responses[0].error);
  EXPECT_EQ(answers.responses[0].error->localizedDescription, "The request timed out.");
  EXPECT_TRUE(answers.allOnMain);
}
