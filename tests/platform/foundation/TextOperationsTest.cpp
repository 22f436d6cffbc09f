/*
 * Checks the text helpers: case-insensitive containment folded by the current locale, Unicode
 * whitespace trimming, left-to-right replacement, splitting, and sorting by code point.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Locale.h"
#include "platform/foundation/TextOperations.h"

using namespace platform::foundation;

TEST(TextOperations, LocalizedCaseInsensitiveContains) {
  // A match may span word parts (NO is inside ANNOUNCEMENT); ß folds to ss, accents are not
  // removed, and an empty needle never matches.
  EXPECT_TRUE(localizedCaseInsensitiveContains("ANNOUNCEMENT", "No"));
  EXPECT_TRUE(localizedCaseInsensitiveContains("Driver's License", "driver's license"));
  EXPECT_TRUE(localizedCaseInsensitiveContains("STRASSE", "straße"));
  EXPECT_TRUE(localizedCaseInsensitiveContains("IDENTIFICACIÓN", "identificación"));
  EXPECT_FALSE(localizedCaseInsensitiveContains("IDENTIFICACIÓN", "identificacion"));
  EXPECT_FALSE(localizedCaseInsensitiveContains("Passport", ""));
  EXPECT_FALSE(localizedCaseInsensitiveContains("", ""));
  EXPECT_FALSE(localizedCaseInsensitiveContains("Pass", "Passport"));
}

TEST(TextOperations, CaseFoldingFollowsTheCurrentLocale) {
  ASSERT_TRUE(Locale::setCurrent("tr_TR"));
  EXPECT_FALSE(localizedCaseInsensitiveContains("KIMLIK", "kimlik"));  // I folds to dotless ı
  EXPECT_TRUE(localizedCaseInsensitiveContains("KİMLİK", "kimlik"));
  // Restores a locale with the usual I-to-i folding for the tests that follow.
  ASSERT_TRUE(Locale::setCurrent("en_US_POSIX"));
  EXPECT_TRUE(localizedCaseInsensitiveContains("KIMLIK", "kimlik"));
}

TEST(TextOperations, Trimming) {
  EXPECT_EQ(trimmingWhitespaceAndNewlines(" \t\r\n Canada \n"), "Canada");
  // Non-breaking space and the line separator count as whitespace too.
  EXPECT_EQ(trimmingWhitespaceAndNewlines("\u00a0New York\u2028"), "New York");
  EXPECT_EQ(trimmingWhitespaceAndNewlines("a b"), "a b");
  EXPECT_EQ(trimmingWhitespaceAndNewlines(" \n "), "");
  // An invalid byte is kept; only the spaces around it are trimmed.
  EXPECT_EQ(trimmingWhitespaceAndNewlines(" \xff "), "\xff");
}

TEST(TextOperations, ReplacingAndSplitting) {
  // Replacement scans left to right without overlap: three newlines become two (one pair replaced,
  // one left over), and four become two.
  EXPECT_EQ(replacingOccurrences("a\n\n\nb\n\n\n\nc", "\n\n", "\n"), "a\n\nb\n\nc");
  EXPECT_EQ(replacingOccurrences("a\r\nb\r", "\r", "\n"), "a\n\nb\n");
  EXPECT_EQ(replacingOccurrences("12 34 ", " ", ""), "1234");
  EXPECT_EQ(replacingOccurrences("abc", "", "x"), "abc");

  using Pieces = std::vector<std::string>;
  // Splitting keeps empty pieces: empty input is one empty piece, and a trailing separator adds
  // one more.
  EXPECT_EQ(componentsSeparatedBy("", "\n"), Pieces{""});
  EXPECT_EQ(componentsSeparatedBy("a\n", "\n"), (Pieces{"a", ""}));
  EXPECT_EQ(componentsSeparatedBy("x;;y ; z", ";"), (Pieces{"x", "", "y ", " z"}));
  EXPECT_EQ(componentsSeparatedBy("1990-01-15", "-"), (Pieces{"1990", "01", "15"}));
}

TEST(TextOperations, SortsByCodePoint) {
  const std::vector<std::string> sorted =
      sortedByCodePoints({"Zambia", "Åland Islands", "albania", "Côte d'Ivoire", "Chad", "Égypte"});
  // Plain code-point order puts uppercase ASCII first, then lowercase, then letters beyond ASCII,
  // so Chad precedes Côte because h is below ô.
  EXPECT_EQ(sorted, (std::vector<std::string>{"Chad", "Côte d'Ivoire", "Zambia", "albania",
                                              "Åland Islands", "Égypte"}));
}
