/*
 * Checks the pure functions that turn identity-service answers into what the result screen shows
 * and hands back. readOcrAnswer builds a header name, rewritten data and a country from an OCR
 * dictionary. readCaptureAnswer merges a capture answer with licence texts. documentData takes the
 * data object out of a response body. The fixture sets the current time zone to UTC before each
 * test, so rewriting a timestamp gives the same calendar day wherever the tests run.
 */
#include <gtest/gtest.h>

#include "flow/result/OcrAnswer.h"
#include "platform/foundation/TimeZone.h"

namespace kandorell {
namespace {

namespace json = platform::json;
using json::Dictionary;

// The constructor runs before every test body, so a 10:30 UTC timestamp always reformats to its
// own day here.
class Answers : public ::testing::Test {
 protected:
  Answers() { platform::foundation::TimeZone::setCurrent("UTC"); }
};

// With a first or last name present, the two are joined by one space, so a lone last name keeps a
// leading space. An empty first name counts as absent and falls back to fullName. Numbers and null
// are ignored, which leaves an empty name.
TEST_F(Answers, TheHeaderNameTakesFirstAndLastNamesElseTheFullName) {
  const struct {
    Dictionary data;
    std::string name;
  } cases[] = {
      {{{"firstName", "JOHN"}, {"lastName", "DOE"}, {"fullName", "X"}}, "JOHN DOE"},
      {{{"lastName", "DOE"}}, " DOE"},
      {{{"fullName", "JOHN DOE"}}, "JOHN DOE"},
      {{{"firstName", ""}, {"fullName", "JOHN DOE"}}, "JOHN DOE"},
      {{{"firstName", 1}, {"lastName", nullptr}, {"fullName", 2}}, ""},
      {{}, ""},
  };
  // Prints the input dictionary on failure so the broken row can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(readOcrAnswer(c.data).name, c.name) << json::Value(c.data).description();
}

// Only ISO timestamp strings are rewritten to year-first dates. A day-first string becomes empty,
// and a number is left as it is. id_card is renamed, other types such as passport pass through,
// and nested values are untouched.
TEST_F(Answers, OcrDatesBecomeYearFirstOrEmptyAndTheIdCardIsNamed) {
  const auto answer = readOcrAnswer({{"dateOfBirth", "1990-04-12T10:30:00.000Z"},
                                     {"dateOfExpiry", "15/01/1990"},
                                     {"dateOfIssue", 20210412},
                                     {"documentType", "id_card"},
                                     {"documentCountry", "  Kenya\n"},
                                     {"nested", Dictionary{{"a", json::Array{1, "b"}}}}});
  EXPECT_EQ(answer.data, (Dictionary{{"dateOfBirth", "1990-04-12"},
                                     {"dateOfExpiry", ""},
                                     {"dateOfIssue", 20210412},
                                     {"documentType", "ID Card"},
                                     {"documentCountry", "  Kenya\n"},
                                     {"nested", Dictionary{{"a", json::Array{1, "b"}}}}}));
  // The country is copied verbatim, without trimming the spaces or the newline.
  EXPECT_EQ(answer.country, "  Kenya\n");
  EXPECT_EQ(readOcrAnswer({{"documentType", "passport"}}).data.at("documentType"), "passport");
}

// Unlike the OCR path, dates come out day-first (1990-04-12T10:30 gives 12-04-1990), text that
// cannot be read becomes empty, and documentType keeps its raw value. Only the non-empty string
// licence entry is added: the empty Gender leaves the answer's F, and the numeric Age is dropped.
TEST_F(Answers, CaptureDatesBecomeDayFirstAndTheLicenceTextsAreAdded) {
  const Dictionary licence{{"First Name", "JOHN"}, {"Gender", ""}, {"Age", 36}};
  EXPECT_EQ(readCaptureAnswer({{"dateOfBirth", "1990-04-12T10:30:00.000Z"},
                               {"dateOfIssue", "garbage"},
                               {"documentType", "id_card"},
                               {"Gender", "F"}},
                              licence),
            (Dictionary{{"dateOfBirth", "12-04-1990"},
                        {"dateOfIssue", ""},
                        {"documentType", "id_card"},
                        {"Gender", "F"},
                        {"First Name", "JOHN"}}));
}

// A dictionary comes back only when the body is an object whose data member is itself an object.
// Arrays, null, bare strings and a missing body give nothing.
TEST(DocumentData, IsTheBodysDataObjectOnly) {
  const auto data = [](std::optional<json::Value> object) {
    return documentData(Response{true, "", std::move(object)});
  };
  EXPECT_EQ(data(json::parse(R"({"data":{"a":"b"}})")), (Dictionary{{"a", "b"}}));
  for (const char* body : {R"({"data":[1]})", R"({"data":null})", "[]", "null", R"("data")"})
    EXPECT_FALSE(data(json::parse(std::string_view(body)))) << body;
  EXPECT_FALSE(data(std::nullopt));
}

}  // namespace
}  // namespace kandorell
