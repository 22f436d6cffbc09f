/*
 * Tests RegularExpression: punctuation with word characters on both sides is removed, while
 * punctuation next to a space or at the start stays; templates substitute captured groups, and
 * invalid patterns give no expression.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RegularExpression.h"

using platform::foundation::RegularExpression;

TEST(RegularExpression, RemovesPunctuationBetweenWordCharacters) {
  const auto regex = RegularExpression::make("\\b[:punct:]\\b");
  ASSERT_TRUE(regex);
  const std::pair<const char*, const char*> cases[] = {
      {"O'NEIL", "ONEIL"},
      {"SMITH-JONES", "SMITHJONES"},
      {"D123-456 789", "D123456 789"},
      {"DOE, JOHN", "DOE, JOHN"},
      {"punct", "punct"},
      {"", ""},
      {"A.B.C", "ABC"},
      {"-LEAD", "-LEAD"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(regex->stringByReplacingMatches(in, ""), out) << in;
}

TEST(RegularExpression, TemplatesAndBadPatterns) {
  EXPECT_EQ(RegularExpression::make("(\\d+)")->stringByReplacingMatches("a12b3", "<$1>"),
            "a<12>b<3>");
  // The pattern has no group 9, and the text comes back unchanged.
  EXPECT_EQ(RegularExpression::make("x")->stringByReplacingMatches("xx", "$9"), "xx");
  EXPECT_FALSE(RegularExpression::make("(unclosed"));
  EXPECT_FALSE(RegularExpression::make("[z-a]"));
}
