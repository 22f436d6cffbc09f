/*
 * Checks the fixed reference tables: the ordered keyword list with its repeats, the country-name
 * to two-letter and three-letter code maps, and the per-country state lists. Lookups go through
 * two local helpers: one returns the value for an exact key, and the other scans every entry for
 * the keys that map to a given code. The checks rely on exact, case-sensitive spelling, so
 * renaming or re-casing a table entry breaks a test here. The state lists are also cross-checked
 * against the country names in the two-letter table.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/CountryAlpha2Codes.h"
#include "core/CountryAlpha3Codes.h"
#include "core/DocumentKeywords.h"
#include "core/StatesByCountry.h"

using namespace kandorell;

namespace {
// Returns the value stored under exactly this key, or nullopt when it is absent; EXPECT_EQ against
// a plain string then fails on absence instead of crashing.
std::optional<std::string> lookUp(const std::map<std::string, std::string>& table,
                                  const std::string& key) {
  const auto it = table.find(key);
  return it == table.end() ? std::nullopt : std::optional(it->second);
}

// Scans the whole map linearly, so keys come back in the map's sorted key order; an empty vector
// means no name maps to that code.
std::vector<std::string> keysWithValue(const std::map<std::string, std::string>& table,
                                       const std::string& value) {
  std::vector<std::string> keys;
  for (const auto& [key, code] : table) {
    if (code == value)
      keys.push_back(key);
  }
  return keys;
}
}  // namespace

TEST(DocumentKeywords, OrderAndRepeatsAreKept) {
  const auto& keywords = documentKeywords();
  // ASSERT rather than EXPECT, so the index checks below never read past the end; the count of 77
  // includes repeats such as "Name" at 0 and 10.
  ASSERT_EQ(keywords.size(), 77u);
  EXPECT_EQ(keywords[0], "Name");
  EXPECT_EQ(keywords[10], "Name");
  EXPECT_EQ(keywords[61], "Identity Card");
  EXPECT_EQ(keywords[68], "Identity Card");
  EXPECT_EQ(keywords[21], "D/L #");
  EXPECT_EQ(keywords[30], "Driver's License");
  EXPECT_EQ(keywords[46], "No");
  EXPECT_EQ(keywords.back(), "i-Kad");
}

TEST(CountryAlpha2Codes, SizeAndTellingRows) {
  const auto& codes = countryAlpha2Codes();
  EXPECT_EQ(codes.size(), 199u);
  const std::pair<const char*, const char*> rows[] = {
      {"Congo", "CG"},
      {"Democratic Republic Of The Congo", "CD"},
      {"Korea, Democratic People's Republic of", "KP"},
      {"Korea, Republic of", "KR"},
      {"South Korea", "KR"},
      {"Kosovo", "XK"},
      {"Ivory Coast", "CI"},
      {"Eswatini", "SZ"},
      {"Micronesia, Federated States of", "FM"},
      {"United Kingdom", "GB"},
      {"Bosnia And Herzegovina", "BA"},
  };
  // Each key must match exactly, since lookUp returns nullopt otherwise; the streamed key names
  // the failing row.
  for (const auto& [key, code] : rows)
    EXPECT_EQ(lookUp(codes, key), code) << key;
  // Near misses in wording or case must be absent, which shows that lookups are exact and
  // case-sensitive.
  EXPECT_FALSE(lookUp(codes, "Korea"));
  EXPECT_FALSE(lookUp(codes, "Bosnia and Herzegovina"));
  EXPECT_FALSE(lookUp(codes, "canada"));
  // Every value must be exactly two ASCII uppercase letters, A to Z.
  for (const auto& [key, code] : codes) {
    EXPECT_EQ(code.size(), 2u) << key;
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << key;
  }
}

TEST(CountryAlpha3Codes, SizeTellingRowsAndReverseSearch) {
  const auto& codes = countryAlpha3Codes();
  EXPECT_EQ(codes.size(), 248u);
  const std::pair<const char*, const char*> rows[] = {
      {"Democratic Republic of Congo", "COD"},
      {"Congo", "COG"},
      {"Korea (the Democratic People's Republic of)", "PRK"},
      {"Korea (the Republic of)", "KOR"},
      {"Holy See", "VAT"},
      {"Bulgaria", "BGR"},
      {"Turks and Caicos Islands (the)", "TCA"},
      {"C\u00f4te d'Ivoire", "CIV"},
      {"\u00c5land Islands", "ALA"},
  };
  for (const auto& [key, code] : rows)
    EXPECT_EQ(lookUp(codes, key), code) << key;

  // The reverse search shows each of these codes has exactly one name; "ZAF" having none shows
  // that not every standard code is in the table.
  EXPECT_EQ(keysWithValue(codes, "USA"),
            std::vector<std::string>{"United States of America (the)"});
  EXPECT_EQ(keysWithValue(codes, "BGR"), std::vector<std::string>{"Bulgaria"});
  EXPECT_EQ(keysWithValue(codes, "TCA"),
            std::vector<std::string>{"Turks and Caicos Islands (the)"});
  EXPECT_TRUE(keysWithValue(codes, "ZAF").empty());

  // Putting every code into a set and comparing sizes proves no two names share a code: 248 names
  // must give 248 distinct codes.
  std::set<std::string> distinct;
  for (const auto& [key, code] : codes)
    distinct.insert(code);
  EXPECT_EQ(distinct.size(), codes.size());
}

TEST(StatesByCountry, ListsInTheirOfferedOrder) {
  const auto& states = statesByCountry();
  EXPECT_EQ(states.size(), 6u);
  EXPECT_EQ(states.at("Pakistan"), std::vector<std::string>{"Punjab"});
  EXPECT_FALSE(states.contains("Nigeria"));

  const auto& canada = states.at("Canada");
  ASSERT_EQ(canada.size(), 10u);
  // The last three entries keep the offered order, not alphabetical order, so Quebec follows
  // Saskatchewan.
  EXPECT_EQ(std::vector<std::string>(canada.end() - 3, canada.end()),
            (std::vector<std::string>{"Saskatchewan", "Quebec", "Yukon"}));

  const auto& usa = states.at("United States of America");
  EXPECT_EQ(usa.size(), 48u);
  // Vermont and Virginia must both be absent from the 48 entries.
  EXPECT_EQ(std::count(usa.begin(), usa.end(), "Vermont"), 0);
  EXPECT_EQ(std::count(usa.begin(), usa.end(), "Virginia"), 0);

  const auto& mexico = states.at("Mexico");
  ASSERT_EQ(mexico.size(), 29u);
  // Mexico's list starts with "Baja" and "California" as two separate entries, before "Baja
  // California Sur".
  EXPECT_EQ(std::vector<std::string>(mexico.begin(), mexico.begin() + 3),
            (std::vector<std::string>{"Baja", "California", "Baja California Sur"}));
  EXPECT_EQ(states.at("Australia").size(), 8u);
  EXPECT_EQ(states.at("India").size(), 7u);

  // Every country keyed in the state table must be spelled exactly as in the two-letter code
  // table.
  for (const auto& [country, list] : states) {
    EXPECT_TRUE(countryAlpha2Codes().contains(country)) << country;
  }
}
