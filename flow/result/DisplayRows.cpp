/*
 * Builds the titled rows of the result screen from a JSON dictionary, in the fixed order of one of
 * two key lists. It also tidies names and document numbers. displayRows walks the chosen list and
 * calls addRow for each entry. addRow looks up the key, applies the entry's cleaning through
 * cleaned, and drops values that end up empty. The two cleaning functions are public, so other
 * screens can show numbers the same way.
 */
#include "flow/result/DisplayRows.h"

#include <array>

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextOperations.h"

namespace kandorell {

namespace {

// Tells addRow how to tidy a value before showing it.
enum class Cleaning { none, inWords, inWordsAndSpaces };

struct ListedKey {
  std::string_view key;
  std::string_view title;
  Cleaning cleaning;
};

// The order of this list is the order of the rows. Only the three names and the document number
// are cleaned.
constexpr std::array<ListedKey, 15> kOcrList{{
    {"firstName", "First Name", Cleaning::inWords},
    {"lastName", "Last Name", Cleaning::inWords},
    {"fullName", "Full Name", Cleaning::inWords},
    {"gender", "Gender", Cleaning::none},
    {"dateOfBirth", "Date of Birth", Cleaning::none},
    {"age", "Age", Cleaning::none},
    {"placeOfBirth", "Place of Birth", Cleaning::none},
    {"nationality", "Nationality", Cleaning::none},
    {"documentType", "Document Type", Cleaning::none},
    {"documentNumber", "Document Number", Cleaning::inWordsAndSpaces},
    {"issuingAuthority", "Issuing Authority", Cleaning::none},
    {"dateOfIssue", "Date of Issue", Cleaning::none},
    {"dateOfExpiry", "Date of Expiry", Cleaning::none},
    {"issuingCountry", "Issuing Country", Cleaning::none},
    {"rawMRZString", "Raw MRZ", Cleaning::none},
}};

// Each licence key also serves as its row title, and its value is shown without cleaning.
constexpr std::array<std::string_view, 11> kLicenceList{
    "Full Name", "Gender",        "Date of Birth",  "Age",           "Street Name",    "City",
    "Country",   "Document Type", "License Number", "Date of Issue", "Date of Expiry",
};

std::string cleaned(const std::string& text, Cleaning cleaning) {
  switch (cleaning) {
    case Cleaning::none:
      return text;
    case Cleaning::inWords:
      return removingPunctuationInsideWords(text);
    case Cleaning::inWordsAndSpaces:
      return cleanedDocumentNumber(text);
  }
  return text;
}

// A key is skipped when it is absent, when its value is not text, or when its value is empty after
// cleaning. For example, a document number of " " cleans to "" and gives no row.
void addRow(std::vector<DisplayRow>& rows, const platform::json::Dictionary& data,
            std::string_view key, std::string_view title, Cleaning cleaning) {
  const auto found = data.find(key);
  if (found == data.end())
    return;
  const std::string* text = found->second.text();
  if (!text)
    return;
  std::string value = cleaned(*text, cleaning);
  if (!value.empty())
    rows.push_back({std::string(title), std::move(value)});
}

}  // namespace

// Rows follow the chosen list's order, not the dictionary's order, and any key outside the list is
// never shown.
std::vector<DisplayRow> displayRows(const platform::json::Dictionary& data, bool ocrList) {
  std::vector<DisplayRow> rows;
  if (ocrList) {
    for (const auto& listed : kOcrList)
      addRow(rows, data, listed.key, listed.title, listed.cleaning);
  } else {
    for (const auto key : kLicenceList)
      addRow(rows, data, key, key, Cleaning::none);
  }
  return rows;
}

std::string removingPunctuationInsideWords(std::string_view text) {
  // The expression is built once, on first use. If it cannot be made, the text comes back
  // unchanged instead of failing.
  static const auto expression = platform::foundation::RegularExpression::make(R"(\b[:punct:]\b)");
  return expression ? expression->stringByReplacingMatches(text, "") : std::string(text);
}

// Spaces are removed after the punctuation pass, so "X12 345" becomes "X12345".
std::string cleanedDocumentNumber(std::string_view text) {
  return platform::foundation::replacingOccurrences(removingPunctuationInsideWords(text), " ", "");
}

}  // namespace kandorell
