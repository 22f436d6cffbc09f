#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Value.h"

namespace kandorell {

// One titled value of the result screen.
struct DisplayRow {
  std::string title;
  std::string value;

  friend bool operator==(const DisplayRow&, const DisplayRow&) = default;
};

// The rows to show for `data`, in the order of the identity service's list (`ocrList`) or of
// the driving licence's display keys: one for each listed key whose value is a text that is not
// empty once cleaned.
std::vector<DisplayRow> displayRows(const platform::json::Dictionary& data, bool ocrList);

// The text without any punctuation character that stands between two word characters
// ("O'NEIL" becomes "ONEIL"; "DOE, JOHN" stays).
std::string removingPunctuationInsideWords(std::string_view text);
// The same, then every space removed: how document and licence numbers are shown.
std::string cleanedDocumentNumber(std::string_view text);

}  // namespace kandorell
