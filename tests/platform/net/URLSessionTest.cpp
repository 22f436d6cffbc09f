#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLSession.h"
#include "tests/platform/net/NetTestSupport.h"
#include "tests/support/LocalStandIn.h"

using namespace platform;
using namespace std::chrono_literals;
using identity_stub::Behaviour;
using identity_stub::Reply;
using kd_test::waitFor;

namespace {

const std::string kMedia = "v1/uploads/media";

// One call of a data-task completion, as delivered: each part may be absent, and `thread` records
// which thread ran the handler so a test can compare it with the test's own thread.
struct Completion {
  std::optional<net::Data> data;
  std::optional<net::HTTPURLResponse> response;
  std::optional<foundation::Error> error;
  std::thread::id thread;
};

// Completions of data tasks; they arrive on the session's queue, so they are guarded.
struct Completions {
  // Guards `all`, because handlers push from the session's queue while the test thread calls
  // `count()`.
  std::mutex mutex;
  std::vector<Completion> all;

  // The returned handler captures `this`, so the `Completions` object must outlive every task that
  // was given the handler.
  net::DataTaskCompletion handler() {
    return [this](std::optional<net::Data> data, std::optional<net::HTTPURLResponse> response,
                  std::optional<foundation::Error> error) {
      // Appends in arrival order, so with tasks started one after another and each awaited,
      // `all[0]` belongs to the first task.
      std::lock_guard lock(mutex);
      all.push_back(
          {std::move(data), std::move(response), std::move(error), std::this_thread::get_id()});
    };
  }
  // Locked so the polling predicates passed to `waitFor` read a size that no handler is changing
  // at the same moment.
  std::size_t count() {
    std::lock_guard lock(mutex);
    return all.size();
  }
};

// Assumes `url` parses: the optional from `URL::fromString` is dereferenced without a check.
net::URLRequest postRequest(const std::string& url) {
  net::URLRequest request(*foundation::URL::fromString(url));
  request.httpMethod = "POST";
  return request;
}

}  // namespace

TEST(URLSession, SendsMethodHeadersAndBodyAndCompletesOnTheDelegateQueue) {
  kd_test::LocalStandIn standIn;
  // Replies are served in the order queued. The first carries status 500 with a body that merely
  // mentions another status, which shows that the status comes from the response line, not the
  // body. The second is a 200 with no content.
  standIn.stub().enqueue(Reply{500, R"({"statusCode":201})"});
  standIn.stub().enqueue(Reply{200, ""});
  Completions completions;

  auto withBody = postRequest(standIn.url(kMedia));
  withBody.setValue("application/octet-stream", "Content-Type");
  // Three bytes with a NUL in the middle; the server must get all three, so the body must not be
  // handled as a C string.
  withBody.httpBody = net::Data{'a', '\0', 'b'};
  net::URLSession::shared().dataTask(withBody, completions.handler())->resume();
  ASSERT_TRUE(waitFor([&] { return completions.count() == 1; }));

  auto withoutBody = postRequest(standIn.url(kMedia));
  withoutBody.setValue("multipart/form-data; boundary=Boundary-5678", "content-type");
  net::URLSession::shared().dataTask(withoutBody, completions.handler())->resume();
  ASSERT_TRUE(waitFor([&] { return completions.count() == 2; }));
  // A further second of running must bring no third completion, so each task answers once.
  dispatch::RunLoop::main().runFor(1s);
  ASSERT_EQ(completions.count(), 2u);

  const auto received = standIn.stub().received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].contentType, "application/octet-stream");
  EXPECT_EQ(received[0].body, std::string("a\0b", 3));
  EXPECT_EQ(received[1].contentType, "multipart/form-data; boundary=Boundary-5678");
  // A POST without a body must still announce a length of "0".
  EXPECT_EQ(received[1].contentLength, "0");

  const auto& first = completions.all[0];
  ASSERT_TRUE(first.data && first.response);
  EXPECT_EQ(std::string(first.data->begin(), first.data->end()), R"({"statusCode":201})");
  // A 500 is delivered as data plus response with no error; the body's own status field has no
  // effect.
  EXPECT_EQ(first.response->statusCode, 500);
  // A response without content still hands over its (empty) data.
  const auto& second = completions.all[1];
  ASSERT_TRUE(second.data && second.response);
  EXPECT_TRUE(second.data->empty());
  EXPECT_EQ(second.response->statusCode, 200);

  // One background serial queue serves every task.
  EXPECT_NE(first.thread, std::this_thread::get_id());
  EXPECT_EQ(first.thread, second.thread);
}

// The server takes the request and never answers. After 59 s of running the main loop there is no
// completion, and by 61 s there is one, so the timeout falls between those marks. A further 120 s
// must bring no second call.
TEST(URLSession, TheTimeOutFollowsTheMainLoopsClock) {
  kd_test::LocalStandIn standIn;
  standIn.stub().enqueue(Behaviour::neverAnswer);
  Completions completions;
  auto request = postRequest(standIn.url(kMedia));
  // The body is 614,400 bytes, each of value 7.
  request.httpBody = net::Data(600 * 1024, 7);
  net::URLSession::shared().dataTask(request, completions.handler())->resume();
  // Waiting until the stub has recorded the request means the 59 s window starts once the request
  // has reached the server.
  ASSERT_TRUE(waitFor([&] { return standIn.stub().received().size() == 1; }));

  dispatch::RunLoop::main().runFor(59s);
  EXPECT_EQ(completions.count(), 0u);
  dispatch::RunLoop::main().runFor(2s);
  ASSERT_TRUE(waitFor([&] { return completions.count() == 1; }));
  dispatch::RunLoop::main().runFor(120s);
  ASSERT_EQ(completions.count(), 1u);
  const auto& only = completions.all[0];
  EXPECT_FALSE(only.data);
  EXPECT_FALSE(only.response);
  ASSERT_TRUE(only.error);
  EXPECT_EQ(only.error->localizedDescription, "The request timed out.");
}

TEST(URLSession, RefusesACertificateFromAnotherAuthority) {
  kd_test::LocalStandIn otherAuthority(identity_stub::TestPki::otherAuthorityServer());
  Completions completions;
  net::URLSession::shared()
      .dataTask(postRequest(otherAuthority.url(kMedia)), completions.handler())
      ->resume();
  ASSERT_TRUE(waitFor([&] { return completions.count() == 1; }));
  ASSERT_TRUE(completions.all[0].error);
  EXPECT_EQ(completions.all[0].error->localizedDescription,
            "The certificate for this server is invalid.");
  EXPECT_TRUE(otherAuthority.stub().received().empty());
}

TEST(URLSession, RefusesMethodsAndHeadersThatWouldChangeTheRequest) {
  kd_test::LocalStandIn standIn;
  auto badMethod = postRequest(standIn.url(kMedia));
  badMethod.httpMethod = "POST /other HTTP/1.1\r\nX:";
  auto badHeader = postRequest(standIn.url(kMedia));
  badHeader.setValue("text/plain\r\nX-Injected: 1", "Content-Type");
  Completions completions;
  // Both tasks are started before waiting, so the order of their completions is not checked; only
  // their count and error text are.
  for (const auto& request : {badMethod, badHeader}) {
    net::URLSession::shared().dataTask(request, completions.handler())->resume();
  }
  ASSERT_TRUE(waitFor([&] { return completions.count() == 2; }));
  for (const auto& completion : completions.all) {
    ASSERT_TRUE(completion.error);
    EXPECT_EQ(completion.error->localizedDescription, "The request is not valid.");
  }
  EXPECT_TRUE(standIn.stub().received().empty());
}
