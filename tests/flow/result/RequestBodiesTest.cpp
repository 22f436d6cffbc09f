/*
 * Checks the helpers that turn uploaded image links into identity-service request bodies.
 * storedLocations reads the upload answer into ImageLinks keyed by the original field names.
 * ocrRequestBody builds the OCR form from those links. addStoredImages writes them into a capture
 * body under its own image keys. The hostile cases show that a malformed upload answer gives no
 * links at all, rather than a partial set.
 */
#include <gtest/gtest.h>

#include "flow/result/RequestBodies.h"

namespace kandorell {
namespace {

namespace json = platform::json;
using json::Dictionary;

// The back link is sent only when more than one file was captured and a back link was stored:
// three files include it, one file drops it. A missing front link or country code becomes an empty
// string, and the face link is never sent.
TEST(OcrRequestBody, SendsTheBackOnlyWithTwoFilesAndAStoredBack) {
  const ImageLinks both{{"frontImgData", "https://s/f"}, {"backImgData", "https://s/b"}};
  const struct {
    const char* name;
    ImageLinks links;
    std::optional<std::string> countryCode;
    std::size_t files;
    Dictionary body;
  } cases[] = {
      {"front, back and face",
       both,
       "KE",
       3,
       {{"publicMerchantID", "m"},
        {"documentType", "id_card"},
        {"frontImgData", "https://s/f"},
        {"countryCode", "KE"},
        {"backImgData", "https://s/b"}}},
      {"one file", both, "KE", 1,
       Dictionary{{"publicMerchantID", "m"},
                  {"documentType", "id_card"},
                  {"frontImgData", "https://s/f"},
                  {"countryCode", "KE"}}},
      {"nothing stored, no code",
       {{"faceImage", "https://s/x"}},
       std::nullopt,
       2,
       {{"publicMerchantID", "m"},
        {"documentType", "id_card"},
        {"frontImgData", ""},
        {"countryCode", ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ocrRequestBody("m", "id_card", c.links, c.countryCode, c.files), c.body) << c.name;
}

// frontImgData maps to fullDocumentFrontImage and faceImage keeps its name. The old back image,
// with no stored link, is removed, while fields that are not images stay.
TEST(AddStoredImages, SetsTheStoredOnesAndRemovesTheOthers) {
  Dictionary body{{"firstName", "JOHN"}, {"fullDocumentBackImage", "https://old/b"}};
  addStoredImages(body, {{"frontImgData", "https://s/f"}, {"faceImage", "https://s/face"}});
  EXPECT_EQ(body, (Dictionary{{"firstName", "JOHN"},
                              {"fullDocumentFrontImage", "https://s/f"},
                              {"faceImage", "https://s/face"}}));
}

// For a repeated originalname the later entry wins, so the front link is s/2. Entries with a
// non-string location or no originalname are skipped, and extra members are ignored.
TEST(StoredLocations, TakeTextPairsInOrderAndRefuseAnythingButAListOfDictionaries) {
  const auto answer =
      json::parse(R"([{"originalname":"frontImgData","location":"https://s/1"},)"
                  R"({"originalname":"frontImgData","location":"https://s/2"},)"
                  R"({"originalname":"backImgData","location":7},{"location":"https://s/3"},)"
                  R"({"originalname":"faceImage","location":"https://s/4","extra":[1]}])");
  EXPECT_EQ(storedLocations(answer),
            (ImageLinks{{"frontImgData", "https://s/2"}, {"faceImage", "https://s/4"}}));
  // An empty array gives engaged but empty links, not a refusal.
  EXPECT_EQ(storedLocations(json::parse("[]")), ImageLinks{});
  // A top level that is not an array, or any element that is not a dictionary, refuses the whole
  // answer, even when other elements could be read.
  for (const char* hostile : {"null", R"({"data":[]})", R"([{"originalname":"a"},3])", R"("x")",
                              R"([[{"originalname":"a","location":"b"}]])"}) {
    EXPECT_FALSE(storedLocations(json::parse(std::string_view(hostile)))) << hostile;
  }
}

}  // namespace
}  // namespace kandorell
