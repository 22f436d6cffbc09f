/*
 * Tests formURLEncode, which flattens a JSON dictionary into sorted, percent-escaped key=value
 * pairs. Nested dictionaries become bracketed keys and arrays become repeated empty-bracket keys.
 */
#include <gtest/gtest.h>

#include "platform/net/FormEncoding.h"

using namespace platform;

TEST(FormEncoding, WritesListsDictionariesBooleansAndNumbersAsFormPairs) {
  const json::Dictionary parameters{
      {"countryCode", "KE"},
      {"tags", json::Array{"a", "b"}},
      {"holder", json::Dictionary{{"name", "Jane"}, {"age", 34}}},
      {"flag", true},
      {"off", false},
      {"ratio", 0.25},
      {"none", nullptr},
      {"empty", json::Array{}},
  };
  // Keys come out sorted. true and false become 1 and 0, null gives an empty value, and the empty
  // array adds no pair at all.
  EXPECT_EQ(net::formURLEncode(parameters),
            "countryCode=KE&flag=1&holder%5Bage%5D=34&holder%5Bname%5D=Jane&none=&off=0"
            "&ratio=0.25&tags%5B%5D=a&tags%5B%5D=b");
}

TEST(FormEncoding, EscapesReservedCharactersAndBytesBeyondAscii) {
  const json::Dictionary parameters{{"a b&c=d", "x+y/z?#%\xC3\xA9~-._"}};
  // Space becomes %20 rather than +, and +, /, ?, #, % and =, & in keys are escaped. Bytes above
  // ASCII are escaped one by one, while ~, -, . and _ are kept.
  EXPECT_EQ(net::formURLEncode(parameters), "a%20b%26c%3Dd=x%2By%2Fz%3F%23%25%C3%A9~-._");
}

TEST(FormEncoding, NestsListsInsideDictionaries) {
  const json::Dictionary parameters{
      {"d", json::Dictionary{{"list", json::Array{1, json::Dictionary{{"k", "v"}}}}}}};
  // Brackets nest in order: a dictionary inside an array inside a dictionary gives d[list][][k].
  EXPECT_EQ(net::formURLEncode(parameters), "d%5Blist%5D%5B%5D=1&d%5Blist%5D%5B%5D%5Bk%5D=v");
}
