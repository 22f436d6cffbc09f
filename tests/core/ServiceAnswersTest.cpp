/*
 * Drives the service's response handlers directly with made-up HTTP answers, with no network, and
 * checks the result each passes to its completion and what it prints. The identity handler decides
 * by HTTP status alone. On failure it takes the server's text only from a string "message" in a
 * JSON object, and otherwise uses a fixed fallback. The upload handler decides by a statusCode
 * inside a JSON object body, whatever the HTTP status. A Results collector records each completion
 * call, so tests can require exactly one result. Large bodies show that handlers move the bytes
 * into the result and shorten the printed line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Service.h"
#include "platform/foundation/Console.h"

using namespace kandorell;
namespace net = platform::net;
using platform::foundation::ConsoleCapture;

namespace {

// Copies the string's bytes into the network data type.
net::Data bytes(const std::string& text) {
  return net::Data(text.begin(), text.end());
}

// Every result a handler produced.
struct Results {
  std::vector<ApiResult> all;
  // The completion captures this, so the Results object must outlive every call of it.
  Service::Completion completion() {
    return [this](ApiResult result) { all.push_back(std::move(result)); };
  }
  // Gives the single failure's textual form, or a marker text when there is not exactly one result
  // or it succeeded, so a comparison fails visibly.
  std::string failureText() const {
    if (all.size() != 1 || !all[0].error())
      return "<not one failure>";
    return all[0].error()->description();
  }
};

// Runs the identity handler on a response with this status and body and no transport error. It
// expects one result; if none came, it returns a notFound failure so callers still get a value.
ApiResult identityAnswer(int status, const std::string& body) {
  Results results;
  Service::handleIdentityResponse(
      net::DataResponse{net::HTTPURLResponse{"https://x/", status}, bytes(body), std::nullopt},
      results.completion());
  EXPECT_EQ(results.all.size(), 1u);
  return results.all.empty() ? ApiResult::failure(RequestError::notFound()) : results.all[0];
}

// Same as identityAnswer but for uploads, always passing the expireInDays parameter that the
// handler prints first; gives nullopt when no result came.
std::optional<ApiResult> uploadAnswer(int status, const std::string& body) {
  Results results;
  Service::handleUploadResponse(bytes(body), net::HTTPURLResponse{"https://x/", status},
                                std::nullopt, TextDictionary{{"expireInDays", "30"}},
                                results.completion());
  EXPECT_EQ(results.all.size(), 1u);
  if (results.all.empty())
    return std::nullopt;
  return results.all[0];
}

// Gives "<success>" for a result without an error, and otherwise the failure's textual form,
// matching the strings in the case tables.
std::string failureOf(const ApiResult& result) {
  return result.error() ? result.error()->description() : "<success>";
}

// 50 MiB of 'a', which is neither JSON nor short, to exercise both a parse failure and shortened
// printing.
const std::string kFiftyMegabytes(50 * 1024 * 1024, 'a');

}  // namespace

TEST(RequestError, TextualFormIsTheCaseAndItsPayload) {
  // The payload is quoted, and each quote, backslash and newline inside it is written as a
  // backslash escape.
  EXPECT_EQ(RequestError::unknownError("Error reading document").description(),
            "unknownError(\"Error reading document\")");
  EXPECT_EQ(RequestError::unknownError("say \"hi\"\\\nbye").description(),
            "unknownError(\"say \\\"hi\\\"\\\\\\nbye\")");
  EXPECT_EQ(RequestError::notFound().description(), "notFound");
  EXPECT_EQ(RequestError::serverUnavailable().description(), "serverUnavailable");
  // The authorizationError payload prints as compact JSON.
  EXPECT_EQ(RequestError::authorizationError(platform::json::Dictionary{{"a", 1}}).description(),
            "authorizationError({\"a\":1})");
}

TEST(IdentityAnswer, StatusDecidesWithTheServersMessageOrTheFallback) {
  const struct {
    int status;
    std::string body;
    std::string expected;  // "<success>" or the failure's textual form
  } cases[] = {
      {199, R"({"message":"early"})", R"(unknownError("early"))"},
      {200, R"({"statusCode":500,"message":"bad"})", "<success>"},
      {299, R"({"message":"Error in body"})", "<success>"},
      {300, R"({"message":"moved"})", R"(unknownError("moved"))"},
      {400, R"({"message":""})", R"(unknownError("Error reading document"))"},
      {404, R"({"error":"none"})", R"(unknownError("Error reading document"))"},
      {500, "<html>oops</html>", R"(unknownError("Error reading document"))"},
      {502, "[1,2,3]", R"(unknownError("Error reading document"))"},
      {503, "42", R"(unknownError("Error reading document"))"},
      {503, "", R"(unknownError("Error reading document"))"},
      {400, "{\"message\":\"\xFF\xFE\"}", R"(unknownError("Error reading document"))"},
      {400, R"({"message":42})", R"(unknownError("Error reading document"))"},
      {400, std::string(1 << 20, '['), R"(unknownError("Error reading document"))"},
      {500, kFiftyMegabytes, R"(unknownError("Error reading document"))"},
  };
  // Only statuses 200 to 299 succeed, so 199 and 300 fail. Any success ignores error text in the
  // body. A failure takes a non-empty string message from a JSON object. Otherwise it falls back
  // to "Error reading document": an empty or numeric message, a non-object, invalid UTF-8, a
  // megabyte of unclosed brackets or the huge body.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
    ConsoleCapture console;
    const ApiResult result = identityAnswer(c.status, c.body);
    EXPECT_EQ(failureOf(result), c.expected);
    // Whenever the result carries a body, it must be exactly the bytes received.
    if (result.body()) {
      EXPECT_EQ(*result.body(), bytes(c.body));
    }
    // Each answer prints exactly one line, which starts with the result prefix.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].rfind("result:::::::::::::::>>>>>>>>>", 0), 0u);
  }
}

TEST(IdentityAnswer, ABodyThatIsNotJsonPrintsNull) {
  ConsoleCapture console;
  // A body that does not parse is printed as null after the prefix.
  identityAnswer(500, "<html>oops</html>");
  EXPECT_EQ(console.lines(), std::vector<std::string>{"result:::::::::::::::>>>>>>>>>null"});
}

TEST(IdentityAnswer, NoBodyGivesTheErrorsDescriptionAndNeitherGivesNothing) {
  Results results;
  // With no body but a transport error, the failure carries the error's description.
  Service::handleIdentityResponse(
      net::DataResponse{std::nullopt, std::nullopt,
                        platform::foundation::Error{"d", 1, "The request timed out."}},
      results.completion());
  EXPECT_EQ(results.failureText(), R"(unknownError("The request timed out."))");

  Results none;
  // A response with neither a body nor an error makes no completion call at all.
  Service::handleIdentityResponse(net::DataResponse{}, none.completion());
  EXPECT_TRUE(none.all.empty());
}

TEST(UploadAnswer, StatusCodeInTheBodyDecidesWhateverTheHttpStatus) {
  const struct {
    int status;
    std::string body;
    std::string expected;
  } cases[] = {
      {500, R"({"statusCode":201,"data":[]})", "<success>"},
      {200, R"({"statusCode":200})", "<success>"},
      {200, R"({"statusCode":202})", R"(unknownError("Error uploading image"))"},
      {201, R"({"statusCode":400,"message":"Too big"})", R"(unknownError("Too big"))"},
      {200, R"({"message":"no code"})", R"(unknownError("no code"))"},
      {200, R"({"statusCode":"201"})", "<success>"},
      {200, R"({"statusCode":201.9})", "<success>"},
      {200, R"({"statusCode":[201],"message":{"a":1}})",
       R"(unknownError("Error uploading image"))"},
      {200, "<html>ok</html>", R"(unknownError("Error uploading image"))"},
      {200, "[{\"statusCode\":201}]", R"(unknownError("Error uploading image"))"},
      {200, "201", R"(unknownError("Error uploading image"))"},
      {200, "", R"(unknownError("Error uploading image"))"},
      {200, "{\"statusCode\":201,\"x\":\"\xC3\x28\"}", R"(unknownError("Error uploading image"))"},
      {200, std::string(1 << 20, '{'), R"(unknownError("Error uploading image"))"},
      {200, kFiftyMegabytes, R"(unknownError("Error uploading image"))"},
  };
  // The body's statusCode decides, even under HTTP 500. 200 and 201 succeed, and so do the string
  // "201" and 201.9. A missing or other code fails, using a string message if there is one, else
  // "Error uploading image". A body that is not a valid JSON object always gets the fallback.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
    platform::foundation::ConsoleCapture console;
    const auto result = uploadAnswer(c.status, c.body);
    ASSERT_TRUE(result);
    EXPECT_EQ(failureOf(*result), c.expected);
    ASSERT_FALSE(console.lines().empty());
    // The parameters line comes first in every case, printed as compact JSON.
    EXPECT_EQ(console.lines()[0], R"(Parameters:::::::::::::::>>>>>>>>>{"expireInDays":"30"})");
  }
}

TEST(UploadAnswer, PrintsTheObjectAndForErrorsTheDescription) {
  {
    ConsoleCapture console;
    // A successful object body is printed after "image uploaded successfully".
    uploadAnswer(500, R"({"statusCode":201})");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   R"(Parameters:::::::::::::::>>>>>>>>>{"expireInDays":"30"})",
                                   R"(image uploaded successfully {"statusCode":201})"}));
  }
  {
    ConsoleCapture console;
    // A body that is not an object adds no line beyond the parameters line.
    uploadAnswer(200, "[]");
    EXPECT_EQ(console.lines().size(), 1u) << "a body that is not an object is not printed";
  }
  ConsoleCapture console;
  Results results;
  // With a transport error, only its description is printed, with no parameters line, and it is
  // reported as unknownError.
  Service::handleUploadResponse(std::nullopt, std::nullopt,
                                platform::foundation::Error{"d", 1, "Could not connect."},
                                std::nullopt, results.completion());
  EXPECT_EQ(results.failureText(), R"(unknownError("Could not connect."))");
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Could not connect."});
}

// A large answer travels into the result without a copy, and its diagnostic line shows only
// its first 4 KB, never half a character, followed by its length.
TEST(ServiceAnswers, ALargeAnswerIsTakenOverAndPrintedShort) {
  std::string big = R"({"statusCode":201,"t":")";  // 23 bytes, so 4 KB end inside an "é"
  for (int i = 0; i < 4096; ++i)
    big += "\xC3\xA9";
  big += "\"}";
  // Byte 4095 begins an "é", because the 23-byte prefix is odd, so the cut keeps 4095 bytes and
  // not 4096, then appends the total length.
  const std::string shown = big.substr(0, 4095) + "... (" + std::to_string(big.size()) + " bytes)";

  ConsoleCapture console;
  Results identity;
  net::Data data = bytes(big);
  // The address is taken before the move, so an equal address in the result proves the bytes were
  // moved, not copied.
  const auto* const identityBytes = data.data();
  Service::handleIdentityResponse(
      net::DataResponse{net::HTTPURLResponse{"https://x/", 200}, std::move(data), std::nullopt},
      identity.completion());
  Results upload;
  // Assigning to the moved-from vector gives the upload handler a fresh buffer with its own
  // address.
  data = bytes(big);
  const auto* const uploadBytes = data.data();
  Service::handleUploadResponse(std::move(data), std::nullopt, std::nullopt, std::nullopt,
                                upload.completion());

  ASSERT_EQ(identity.all.size(), 1u);
  ASSERT_TRUE(identity.all[0].body());
  EXPECT_EQ(identity.all[0].body()->data(), identityBytes);
  ASSERT_EQ(upload.all.size(), 1u);
  ASSERT_TRUE(upload.all[0].body());
  EXPECT_EQ(upload.all[0].body()->data(), uploadBytes);
  // Both handlers print the same shortened text; absent upload parameters print as {}.
  EXPECT_EQ(console.lines(), (std::vector<std::string>{"result:::::::::::::::>>>>>>>>>" + shown,
                                                       "Parameters:::::::::::::::>>>>>>>>>{}",
                                                       "image uploaded successfully " + shown}));
}
