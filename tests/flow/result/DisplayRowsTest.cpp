/*
 * Checks displayRows, which turns a scan result dictionary into labelled rows for the result
 * screen. The second argument picks the key list: true takes camel-case OCR keys and labels them,
 * false takes the licence list, whose keys are already labels. Rows follow the list's order, never
 * the dictionary's, and only non-empty text values make rows.
 */
#include <gtest/gtest.h>

#include "flow/result/DisplayRows.h"

namespace kandorell {
namespace {

using platform::json::Dictionary;
using Rows = std::vector<DisplayRow>;

TEST(DisplayRows, FollowTheOcrListWhateverTheDictionarysOrder) {
  // The keys are deliberately shuffled; middleName and documentCountry are present but produce no
  // row.
  const Dictionary data{
      {"rawMRZString", "P<KEN"},      {"issuingCountry", "KEN"},
      {"dateOfExpiry", "2031-04-11"}, {"dateOfIssue", "2021-04-12"},
      {"issuingAuthority", "DRS"},    {"documentNumber", "X1"},
      {"documentType", "ID Card"},    {"nationality", "Kenyan"},
      {"placeOfBirth", "Nairobi"},    {"age", "35"},
      {"dateOfBirth", "1990-04-12"},  {"gender", "F"},
      {"fullName", "JANE SAMPLE"},    {"lastName", "SAMPLE"},
      {"firstName", "JANE"},          {"middleName", "ANN"},
      {"documentCountry", "Kenya"},
  };
  const Rows expected{{"First Name", "JANE"},
                      {"Last Name", "SAMPLE"},
                      {"Full Name", "JANE SAMPLE"},
                      {"Gender", "F"},
                      {"Date of Birth", "1990-04-12"},
                      {"Age", "35"},
                      {"Place of Birth", "Nairobi"},
                      {"Nationality", "Kenyan"},
                      {"Document Type", "ID Card"},
                      {"Document Number", "X1"},
                      {"Issuing Authority", "DRS"},
                      {"Date of Issue", "2021-04-12"},
                      {"Date of Expiry", "2031-04-11"},
                      {"Issuing Country", "KEN"},
                      {"Raw MRZ", "P<KEN"}};
  EXPECT_EQ(displayRows(data, true), expected);
}

TEST(DisplayRows, OnlyNonEmptyTextsOfListedKeysMakeRows) {
  // A number, a null, a nested dictionary, a boolean, an empty text and a key off the list all
  // yield nothing. A number of only spaces is dropped once its spaces are removed, while the lone
  // apostrophe of fullName is kept.
  const Dictionary data{{"age", 35},
                        {"gender", nullptr},
                        {"firstName", Dictionary{{"a", "b"}}},
                        {"lastName", ""},
                        {"fullName", "'"},
                        {"nationality", true},
                        {"documentNumber", "   "},
                        {"middleName", "ANN"}};
  EXPECT_EQ(displayRows(data, true), (Rows{{"Full Name", "'"}}));
  EXPECT_TRUE(displayRows({}, true).empty());
  EXPECT_TRUE(displayRows({}, false).empty());
}

TEST(DisplayRows, NamesLoseInnerPunctuationAndTheDocumentNumberItsSpaces) {
  const struct {
    const char* key;
    const char* value;
    const char* shown;
  } cases[] = {
      {"firstName", "O'NEIL", "ONEIL"},
      {"lastName", "SMITH-JONES", "SMITHJONES"},
      {"fullName", "DOE, JOHN", "DOE, JOHN"},
      {"documentNumber", "A12 345-67", "A1234567"},
      {"gender", "F-M", "F-M"},
      {"firstName", "ÉLO-DIE", "ÉLODIE"},
  };
  for (const auto& c : cases) {
    const auto rows = displayRows({{c.key, c.value}}, true);
    ASSERT_EQ(rows.size(), 1u) << c.value;
    EXPECT_EQ(rows[0].value, c.shown);
  }
}

TEST(DisplayRows, TheLicenceListShowsItsDisplayKeysButNoSeparateNames) {
  const Dictionary data{
      {"First Name", "JOHN"},     {"Middle Name", "Q"},
      {"Last Name", "DOE"},       {"State", "CA"},
      {"Zip Code", "90001"},      {"Date of Expiry", "2030-01-01"},
      {"License Number", "D123"}, {"Full Name", "DOE-SMITH"},
      {"Gender", "Male"},         {"Age", "36"},
      {"firstName", "JOHN"},
  };
  // The licence list shows only these five keys, in this order. First, middle and last names,
  // state, zip and the camel-case key all produce no row.
  EXPECT_EQ(displayRows(data, false), (Rows{{"Full Name", "DOE-SMITH"},
                                            {"Gender", "Male"},
                                            {"Age", "36"},
                                            {"License Number", "D123"},
                                            {"Date of Expiry", "2030-01-01"}}));
}

}  // namespace
}  // namespace kandorell
