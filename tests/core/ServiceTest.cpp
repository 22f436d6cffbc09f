#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

#include "core/Service.h"
#include "platform/dispatch/MainThread.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Console.h"
#include "tests/core/ServiceTestSupport.h"
#include "tests/support/ResettingServer.h"

using namespace kandorell;
using namespace std::chrono_literals;
using identity_stub::Answer;
using identity_stub::Behaviour;
using identity_stub::Reply;
using kd_test::ResultLog;
namespace net = platform::net;

namespace {

const std::string kOcr = "v1/sdk/identity/document-capture/ocr";

using Stalled = std::function<bool()>;
// The default stall check never reports a stall, so the wait ends only on an answer or the time
// bound.
const Stalled never = [] { return false; };

// Posts the parameters to the OCR endpoint and waits, then checks that exactly one answer came and
// that it arrived on this thread, the main one.
ResultLog identityRequest(const Stalled& stalled = never,
                          const platform::json::Dictionary& parameters = {{"countryCode", "KE"}}) {
  ResultLog log;
  Service::request(kOcr, net::HTTPMethod::post(), parameters, log.completion());
  EXPECT_TRUE(log.awaitFirst(stalled));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(log.firstThread(), std::this_thread::get_id()) << "identity answers come on main";
  return log;
}

// Uploads the files with an expireInDays field, then checks for one result that arrived off the
// main thread.
ResultLog upload(const std::optional<std::vector<UploadFile>>& files,
                 const Stalled& stalled = never) {
  ResultLog log;
  Service::upload("v1/uploads/media", net::HTTPMethod::post(),
                  TextDictionary{{"expireInDays", "30"}}, files, log.completion());
  EXPECT_TRUE(log.awaitFirst(stalled));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_NE(log.firstThread(), std::this_thread::get_id()) << "upload answers come off main";
  return log;
}

// Wraps the string's bytes as an upload file under the given name.
UploadFile file(const std::string& name, const std::string& bytes) {
  return UploadFile{net::Data(bytes.begin(), bytes.end()), name};
}

}  // namespace

TEST(ServiceRequest, PostsTheFormAndAnswersOnMainOnce) {
  kd_test::ServicesOnStandIn services;
  platform::foundation::ConsoleCapture console;
  const auto log =
      identityRequest(never, {{"publicMerchantID", "m-1"}, {"documentType", "id_card"}});
  EXPECT_EQ(log.outcome(), "<success>");
  const ApiResult first = log.first();
  const auto* body = first.body();
  ASSERT_TRUE(body);
  EXPECT_NE(std::string(body->begin(), body->end()).find("\"documentNumber\""), std::string::npos);

  const auto received = services.stub().received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/" + kOcr);
  // The form body joins key=value pairs with &, in key order rather than the order the parameters
  // were given in.
  EXPECT_EQ(received[0].body, "documentType=id_card&publicMerchantID=m-1");
  const auto lines = console.lines();
  // One parameters line is printed before the request, and one result line after it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      R"(Parameters:::::::::::::::>>>>>>>>>{"documentType":"id_card","publicMerchantID":"m-1"})");
  EXPECT_EQ(lines[1].rfind("result:::::::::::::::>>>>>>>>>{", 0), 0u);
}

TEST(ServiceRequest, EveryAnswerOfTheStandInEndsInOneResult) {
  kd_test::ServicesOnStandIn services;
  const struct {
    Answer answer;
    std::string expected;
  } cases[] = {
      {Behaviour::clientErrorWithMessage,
       R"(unknownError("Document Number could not be retrieved Kindly Recapture!"))"},
      {Behaviour::clientErrorWithoutMessage, R"(unknownError("Error reading document"))"},
      {Behaviour::serverErrorNotJson, R"(unknownError("Error reading document"))"},
      {Behaviour::successWithErrorBody, "<success>"},
      {Behaviour::dropMidBody, R"(unknownError("The network connection was lost."))"},
      {Reply{200, ""}, R"(unknownError("The server's answer had no content."))"},
      // Last: the stand-in holds it until it stops.
      {Behaviour::neverAnswer, R"(unknownError("The request timed out."))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    services.stub().enqueue(c.answer);
    EXPECT_EQ(identityRequest(services.holdsARequest()).outcome(), c.expected);
  }
}

TEST(ServiceRequest, UnreachableServicesEndInTheTransportErrorsDescription) {
  // Each transport failure is reported as its description: another authority's certificate, a
  // refused connection, and a server that resets the connection.
  kd_test::ServicesOnStandIn otherAuthority(identity_stub::TestPki::otherAuthorityServer());
  EXPECT_EQ(identityRequest().outcome(),
            R"(unknownError("The certificate for this server is invalid."))");
  kd_test::ServicesOnStandIn::pointAt(kd_test::refusedAddress());
  EXPECT_EQ(identityRequest().outcome(), R"(unknownError("Could not connect to the server."))");
  kd_test::ResettingServer resetting;
  kd_test::ServicesOnStandIn::pointAt(resetting.baseAddress());
  EXPECT_EQ(identityRequest().outcome(),
            R"(unknownError("A secure connection to the server could not be made."))");
}

TEST(ServiceUpload, SendsEachFileAsAFilesPartAndAnswersOffMain) {
  kd_test::ServicesOnStandIn services;
  // 24 bytes, including a NUL, a CRLF and a boundary-like line, to show the content arrives byte
  // for byte; the length argument keeps the bytes after the NUL.
  const std::string jpeg("\xFF\xD8\xFF\xE0\0\r\n--Boundary-1234\r\n", 24);
  const auto log =
      upload(std::vector<UploadFile>{file("frontImgData", jpeg), file("backImgData", "B")});
  EXPECT_EQ(log.outcome(), "<success>");

  const auto received = services.stub().received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(std::regex_match(received[0].contentType,
                               std::regex("multipart/form-data; boundary=Boundary-[1-9][0-9]{3}")));
  ASSERT_EQ(received[0].parts.size(), 2u);
  // Every file goes as a part named "files", with its name as the file name, typed image/png
  // whatever its bytes.
  EXPECT_EQ(received[0].parts[0].name, "files");
  EXPECT_EQ(received[0].parts[0].fileName, "frontImgData");
  EXPECT_EQ(received[0].parts[0].contentType, "image/png");
  EXPECT_EQ(received[0].parts[0].content, jpeg);
  EXPECT_EQ(received[0].parts[1].fileName, "backImgData");
  EXPECT_EQ(received[0].parts[1].content, "B");
}

TEST(ServiceUpload, AbsentFilesSendTheMultipartTypeAndNoBody) {
  kd_test::ServicesOnStandIn services;
  upload(std::nullopt);
  const auto received = services.stub().received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].contentType.rfind("multipart/form-data; boundary=Boundary-", 0), 0u);
  // With no files, the request still carries the multipart type but has a zero content length.
  EXPECT_EQ(received[0].contentLength, "0");
}

TEST(ServiceUpload, EveryAnswerOfTheStandInEndsInOneResult) {
  kd_test::ServicesOnStandIn services;
  const struct {
    Answer answer;
    std::string expected;
  } cases[] = {
      {Behaviour::uploadSuccessInServerError, "<success>"},
      {Behaviour::successWithErrorBody, R"(unknownError("Image could not be stored"))"},
      {Behaviour::serverErrorNotJson, R"(unknownError("Error uploading image"))"},
      {Behaviour::clientErrorWithMessage,
       R"(unknownError("Document Number could not be retrieved Kindly Recapture!"))"},
      {Behaviour::dropMidBody, R"(unknownError("The network connection was lost."))"},
      {Reply{200, ""}, R"(unknownError("Error uploading image"))"},
      // Last: the stand-in holds it until it stops.
      {Behaviour::neverAnswer, R"(unknownError("The request timed out."))"},
  };
  // For uploads the body's code decides. A success code inside a server error succeeds, and an
  // HTTP success whose body holds an error fails with that body's message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    services.stub().enqueue(c.answer);
    EXPECT_EQ(
        upload(std::vector<UploadFile>{file("faceImage", "F")}, services.holdsARequest()).outcome(),
        c.expected);
  }
}

TEST(ServiceUpload, TransportFailuresArePrintedAndReported) {
  kd_test::ServicesOnStandIn otherAuthority(identity_stub::TestPki::otherAuthorityServer());
  kd_test::ResettingServer resetting;
  const struct {
    std::string base;
    std::string description;
  } cases[] = {
      {otherAuthority.stub().baseAddress(), "The certificate for this server is invalid."},
      {kd_test::refusedAddress(), "Could not connect to the server."},
      {resetting.baseAddress(), "A secure connection to the server could not be made."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    kd_test::ServicesOnStandIn::pointAt(c.base);
    platform::foundation::ConsoleCapture console;
    EXPECT_EQ(upload(std::vector<UploadFile>{file("faceImage", "F")}).outcome(),
              "unknownError(\"" + c.description + "\")");
    // The transport failure's description is both the only console line and the reported failure.
    EXPECT_EQ(console.lines(), std::vector<std::string>{c.description});
  }
}

TEST(ServiceUpload, AnAddressThatCannotBeFormedSendsNothingAndAnswersNothing) {
  kd_test::ServicesOnStandIn services;
  // A host containing a space; the test expects nothing to be sent and the completion never to be
  // called.
  kd_test::ServicesOnStandIn::pointAt("https://bad host/");
  ResultLog log;
  Service::upload("v1/uploads/media", net::HTTPMethod::post(), std::nullopt,
                  std::vector<UploadFile>{file("faceImage", "F")}, log.completion());
  // Runs the loop past any time-out, so that a late answer would still be counted.
  platform::dispatch::RunLoop::main().runFor(120s);
  EXPECT_EQ(log.count(), 0u);
  EXPECT_TRUE(services.stub().received().empty());
}
