/*
 * Checks the ID-type table shipped with the SDK against the reference tables. shippedIdTypes reads
 * the file from the resources folder and splits it into rows. Only each row's first cell is used:
 * it is comma-separated, with the country first and its ID types after it. The tests require every
 * country to be spelled as in the two-letter code table and every country with states to be
 * present. Each listed type must appear exactly once, alongside other types.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CountryAlpha2Codes.h"
#include "core/ResourceText.h"
#include "core/StatesByCountry.h"
#include "platform/foundation/TextFile.h"
#include "platform/foundation/TextOperations.h"

// The ID-type file the SDK ships, read the way the selection screen reads its rows: the first
// cell holds the country name and then its ID types, separated by commas.
namespace kandorell {
namespace {

std::map<std::string, std::vector<std::string>> shippedIdTypes() {
  const auto text = platform::foundation::readTextFile(KD_RESOURCES_DIR "/idsCSV.csv");
  EXPECT_TRUE(text);
  std::map<std::string, std::vector<std::string>> countries;
  for (const auto& row : splitCSV(text.value_or(""))) {
    // Rows whose first cell is empty, such as the trailing empty row, are skipped.
    if (row.front().empty())
      continue;
    std::vector<std::string> pieces;
    for (const auto& piece : platform::foundation::componentsSeparatedBy(row.front(), ",")) {
      // Empty pieces from doubled or trailing commas are dropped.
      if (!piece.empty())
        pieces.push_back(piece);
    }
    EXPECT_FALSE(countries.count(pieces.front())) << "a second row for " << pieces.front();
    // assign replaces rather than appends, so after a duplicate is reported, the later row
    // overwrites the earlier one.
    countries[pieces.front()].assign(pieces.begin() + 1, pieces.end());
  }
  return countries;
}

TEST(ShippedIdTypes, EveryCountryIsSpelledAsInTheCodeTable) {
  const auto countries = shippedIdTypes();
  // More than 190 countries rules out a file that was read almost empty.
  EXPECT_GT(countries.size(), 190u);
  for (const auto& [name, types] : countries) {
    EXPECT_TRUE(countryAlpha2Codes().count(name)) << name;
    EXPECT_FALSE(types.empty()) << name;
    for (const auto& type : types) {
      // A type must have no surrounding whitespace, so a piece such as " Passport" after a comma
      // and a space fails.
      EXPECT_EQ(platform::foundation::trimmingWhitespaceAndNewlines(type), type) << name;
      EXPECT_FALSE(type.empty()) << name;
    }
  }
}

TEST(ShippedIdTypes, TheCountriesWithStatesHaveTheTypesTheirStatesFilter) {
  const auto countries = shippedIdTypes();
  for (const auto& [name, states] : statesByCountry())
    EXPECT_TRUE(countries.count(name)) << name;
  const std::map<std::string, std::string> filtered{{"United States of America", "Weapon Permit"},
                                                    {"Australia", "Proof of Age Card"},
                                                    {"Canada", "Public Services Card"}};
  for (const auto& [country, type] : filtered) {
    const auto& types = countries.at(country);
    EXPECT_EQ(std::count(types.begin(), types.end(), type), 1) << country;
    // Each listed type occurs exactly once and is not the country's only type.
    EXPECT_GT(types.size(), 1u) << country;
  }
}

}  // namespace
}  // namespace kandorell
