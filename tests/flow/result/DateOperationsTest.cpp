/*
 * Checks the date helpers used for results. convertDate and its fallback rewrite a date text from
 * one pattern to another. formatIsoDate turns a service timestamp into a day-first date,
 * currentYear reads the clock, and two helpers reorder a dash-separated text. When the text
 * doesn't parse, each helper hands back its input, except formatIsoDate, which gives an empty
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/result/DateOperations.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

using namespace kandorell;

// The input comes back unchanged whenever the from pattern fails: a wrong separator, another field
// order, 31 February, a bad pattern, or a stray trailing byte. A year padded with 80 zeros still
// reads as 1990; with 200 zeros it doesn't.
TEST(DateOperations, ConvertDateRewritesOnlyWhatParses) {
  const struct {
    std::string text, from, to, expected;
  } cases[] = {
      {"15-01-1990", "dd-MM-yyyy", "yyyy-MM-dd", "1990-01-15"},
      {"01-15-1990", "MM-dd-yyyy", "yyyy-MM-dd", "1990-01-15"},
      {"15/01/1990", "dd-MM-yyyy", "yyyy-MM-dd", "15/01/1990"},
      {"1990-01-15", "dd-MM-yyyy", "yyyy-MM-dd", "1990-01-15"},
      {"31-02-1990", "dd-MM-yyyy", "yyyy-MM-dd", "31-02-1990"},
      {"", "dd-MM-yyyy", "yyyy-MM-dd", ""},
      {"15-01-1990", "'", "yyyy-MM-dd", "15-01-1990"},
      {"15-01-1990\xff", "dd-MM-yyyy", "yyyy-MM-dd", "15-01-1990\xff"},
      {"15-01-" + std::string(80, '0') + "1990", "dd-MM-yyyy", "yyyy-MM-dd", "1990-01-15"},
      {"15-01-" + std::string(200, '0') + "1990", "dd-MM-yyyy", "yyyy-MM-dd",
       "15-01-" + std::string(200, '0') + "1990"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convertDate(c.text, c.from, c.to), c.expected) << c.text << " from " << c.from;

  // A one-mebibyte text of digits also comes back as it is.
  const std::string huge(1 << 20, '1');
  EXPECT_EQ(convertDate(huge, "dd-MM-yyyy", "yyyy"), huge);
}

// When the given pattern fails, a year-first date is tried next, so "1990-01-15" gives "1990"
// under either the day-first or the month-first pattern.
TEST(DateOperations, ConvertDateWithFallbackTriesIsoDayNext) {
  const struct {
    std::string text, from, expected;
  } cases[] = {
      {"15-01-1990", "dd-MM-yyyy", "1990"},       {"1990-01-15", "dd-MM-yyyy", "1990"},
      {"1990-01-15", "MM-dd-yyyy", "1990"},       {"15-1-", "dd-MM-yyyy", "15-1-"},
      {"99-99-9999", "MM-dd-yyyy", "99-99-9999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convertDateWithFallback(c.text, c.from, "yyyy"), c.expected) << c.text;
}

// Any valid time on the day gives the same day-first date. An hour of 25, a date with no time, or
// a slashed date gives an empty text.
TEST(DateOperations, FormatIsoDateGivesDayFirstOrNothing) {
  EXPECT_EQ(formatIsoDate("1990-01-15T10:20:30.250+0000"), "15-01-1990");
  EXPECT_EQ(formatIsoDate("1990-01-15T14:20:30.250+0000"), "15-01-1990");
  EXPECT_EQ(formatIsoDate("1990-01-15T00:00:00.000Z"), "15-01-1990");
  EXPECT_EQ(formatIsoDate("1990-01-15T25:00:00.000Z"), "");
  // The day stays the service's wherever the device is.
  ASSERT_TRUE(platform::foundation::TimeZone::setCurrent("America/Los_Angeles"));
  EXPECT_EQ(formatIsoDate("1990-01-15T00:00:00.000Z"), "15-01-1990");
  // The zone is set back to UTC so the checks after this, and later tests, run in UTC.
  ASSERT_TRUE(platform::foundation::TimeZone::setCurrent("UTC"));
  EXPECT_EQ(formatIsoDate("15/01/1990"), "");
  EXPECT_EQ(formatIsoDate("1990-01-15"), "");
  EXPECT_EQ(formatIsoDate(""), "");
}

TEST(DateOperations, CurrentYearFollowsTheVirtualClock) {
  using platform::foundation::Date;
  Date::setVirtualNow(Date{946684799});  // 1999-12-31 23:59:59 UTC
  EXPECT_EQ(currentYear(), "1999");
  // Running the main loop for two seconds moves the virtual clock past midnight, and the year
  // turns.
  platform::dispatch::RunLoop::main().runFor(std::chrono::seconds(2));
  EXPECT_EQ(currentYear(), "2000");
}

// Empty pieces are dropped first. Reversing builds last, second, first, so "a-b-c-d" gives "d-b-a"
// and "ab-c" gives "c-c-ab". Rotating builds last, first, second. A text with fewer than two
// pieces comes back unchanged.
TEST(DateOperations, ReverseAndRotateTheDashedParts) {
  const struct {
    std::string text, reversed, rotated;
  } cases[] = {
      {"15-01-1990", "1990-01-15", "1990-15-01"},
      {"01-15-1990", "1990-15-01", "1990-01-15"},
      {"15--01-1990", "1990-01-15", "1990-15-01"},
      {"-15-01-1990-", "1990-01-15", "1990-15-01"},
      {"a-b-c-d", "d-b-a", "d-a-b"},
      {"ab-c", "c-c-ab", "c-ab-c"},
      {"1990", "1990", "1990"},
      {"---", "---", "---"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reverseDateParts(c.text), c.reversed) << c.text;
    EXPECT_EQ(rotateDateParts(c.text), c.rotated) << c.text;
  }
}
