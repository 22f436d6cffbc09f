/*
 * Exercises DateFormatter through two helpers that build a fresh formatter per call with only its
 * pattern set, so each call follows the process-wide current time zone, which these tests change.
 * Accepted texts must parse to exact seconds since 1970 and format back to the same text, and
 * strict parsing must refuse anything that is not exactly a date.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

using namespace platform::foundation;

namespace {
std::optional<Date> parse(const char* pattern, const char* text) {
  DateFormatter formatter;
  formatter.dateFormat = pattern;
  return formatter.date(text);
}
std::string format(const char* pattern, Date date) {
  DateFormatter formatter;
  formatter.dateFormat = pattern;
  return formatter.string(date);
}
}  // namespace

TEST(DateFormatter, ParsesAndFormatsThePatternsInUse) {
  const struct {
    const char* pattern;
    const char* text;
    // Seconds since 1970 in UTC: 632361600 is 15 January 1990, 631152000 is 1 January, 1209600 s
    // (14 days) earlier, and the time case adds 10 h 20 min 30.25 s = 37230.25 s.
    double seconds;
  } cases[] = {
      {"dd-MM-yyyy", "15-01-1990", 632361600},
      {"yyyy-MM-dd", "1990-01-15", 632361600},
      {"MM-dd-yyyy", "01-15-1990", 632361600},
      {"yyyy", "1990", 631152000},
      {"yyyy-MM-dd'T'hh:mm:ss.SSSZ", "1990-01-15T10:20:30.250+0000", 632398830.25},
      {"dd-MM-yyyy", "29-02-2000", 951782400},
  };
  for (const auto& c : cases) {
    const auto date = parse(c.pattern, c.text);
    ASSERT_TRUE(date) << c.pattern << " " << c.text;
    EXPECT_DOUBLE_EQ(date->timeIntervalSince1970, c.seconds) << c.text;
    EXPECT_EQ(format(c.pattern, *date), c.text);
  }
  // Years long before 1970 parse too, giving negative seconds.
  EXPECT_TRUE(parse("dd-MM-yyyy", "20-12-1005"));
}

TEST(DateFormatter, StrictParsingRefusesWhatIsNotExactlyADate) {
  // Includes a 14 in the hh field, which holds 12-hour clock hours, a 29 February in a non-leap
  // year, trailing text, and a year too large to hold.
  const std::pair<const char*, const char*> refused[] = {
      {"dd-MM-yyyy", "15/01/1990"},
      {"dd-MM-yyyy", "1990-01-15"},
      {"dd-MM-yyyy", "15-13-1990"},
      {"dd-MM-yyyy", "32-01-1990"},
      {"dd-MM-yyyy", "29-02-1990"},
      {"dd-MM-yyyy", "31-04-1990"},
      {"dd-MM-yyyy", "15-01-1990x"},
      {"dd-MM-yyyy", ""},
      {"yyyy-MM-dd", "1990-00-10"},
      {"MM-dd-yyyy", "13-01-1990"},
      {"yyyy", "year"},
      {"yyyy-MM-dd'T'hh:mm:ss.SSSZ", "1990-01-15T14:20:30.250+0000"},
      {"yyyy-MM-dd'T'hh:mm:ss.SSSZ", "1990-01-15"},
      {"dd-MM-yyyy", "15-01-99999999999999999999"},
      {"yyyy", "-1990"},
      {"yyyy", "١٩٩٠x"},
  };
  for (const auto& [pattern, text] : refused)
    EXPECT_FALSE(parse(pattern, text)) << text;
}

TEST(DateFormatter, UsesTheCurrentTimeZone) {
  const Date midnightUTC{632361600};
  ASSERT_TRUE(TimeZone::setCurrent("America/New_York"));
  EXPECT_EQ(format("dd-MM-yyyy", midnightUTC), "14-01-1990");
  // Midnight of 15 January in New York is 05:00 UTC, five hours after 632361600, since that zone
  // is UTC−5 in January.
  EXPECT_DOUBLE_EQ(parse("dd-MM-yyyy", "15-01-1990")->timeIntervalSince1970, 632361600 + 5 * 3600);
  // A failed setCurrent keeps the zone that was set before it.
  EXPECT_FALSE(TimeZone::setCurrent("Not/AZone"));
  EXPECT_EQ(TimeZone::current().identifier, "America/New_York");
  // A formatter's own zone wins over the current one.
  DateFormatter inUTC;
  inUTC.dateFormat = "dd-MM-yyyy";
  inUTC.timeZone = TimeZone{"UTC"};
  EXPECT_EQ(inUTC.string(midnightUTC), "15-01-1990");
  // Leaves the current zone as UTC for the tests that follow.
  ASSERT_TRUE(TimeZone::setCurrent("UTC"));
  EXPECT_EQ(format("dd-MM-yyyy", midnightUTC), "15-01-1990");
}

TEST(DateFormatter, CurrentYear) {
  const auto year = format("yyyy", Date::now());
  ASSERT_EQ(year.size(), 4u);
  EXPECT_GE(std::stoi(year), 2024);
}

TEST(DateFormatter, ADateThatIsNotANumberFormatsAsEmptyText) {
  // Not-a-number and infinite seconds have no calendar date, so formatting gives empty text, while
  // 0 seconds still gives a four-digit year.
  for (const double seconds : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_EQ(format("yyyy-MM-dd", Date{seconds}), "") << seconds;
  EXPECT_EQ(format("yyyy", Date{0}).size(), 4u);
}
