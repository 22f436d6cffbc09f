/*
 * Tests the JSON reader and its Value type. Any input that is not one complete document parses to
 * null, including trailing or embedded NUL bytes, nesting past 512 levels, and numbers that
 * overflow a double. Other tests cover the typed accessors and their defaults, the sorted textual
 * form, and copy-on-write for dictionaries.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/json/Value.h"

using namespace platform::json;

TEST(JsonParse, AnythingThatIsNotJsonIsNull) {
  // Covers empty input, unclosed containers, missing values, bad UTF-8 inside a string, trailing
  // text and a truncated literal.
  const std::string cases[] = {
      "", "{", "not json", "{\"a\":}", "[1,2", "\xff\xfe", "\"\xc3\x28\"", "{} trailing", "nul"};
  for (const auto& text : cases)
    EXPECT_TRUE(parse(text).isNull()) << text;
}

TEST(JsonParse, DeepNestingIsRefusedNotACrash) {
  // 100000 levels are refused, both unclosed and closed, well past the 512-level limit.
  std::string deep(100000, '[');
  EXPECT_TRUE(parse(deep).isNull());
  deep += std::string(100000, ']');
  EXPECT_TRUE(parse(deep).isNull());
}

TEST(JsonParse, BytesAfterTheDocumentMakeItNotJson) {
  using namespace std::string_literals;
  // The s suffix keeps embedded NUL bytes in the std::string; built from a plain char pointer,
  // each text would end at its first NUL.
  const std::string cases[] = {
      "[1]\0"s, "{\"a\":1}\0{\"b\":2}"s, "1\0"s,     "\"x\"\0"s, "[1] \0 "s, "\0"s, "[1]x"s,
      "{}{}"s,  "[\"a\0b\"]"s,           "[1,\0 2]"s};
  for (const auto& text : cases)
    EXPECT_TRUE(parse(text).isNull()) << testing::PrintToString(text);
  // Trailing whitespace alone, by contrast, is allowed.
  EXPECT_EQ(parse("[1] \n\t").array()->size(), 1u);
}

TEST(JsonParse, NestingUpToTheLimitIsReadAndOneDeeperIsRefused) {
  const auto nested = [](int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
  };
  // 512 nested arrays are read and 513 are refused. A dictionary counts as a level too, so one
  // dictionary around 511 arrays is 512 levels and is read, while around 512 it is refused.
  EXPECT_TRUE(parse(nested(512)).isArray());
  EXPECT_TRUE(parse(nested(513)).isNull());
  EXPECT_TRUE(parse(R"({"a":)" + nested(511) + "}").isDictionary());
  EXPECT_TRUE(parse(R"({"a":)" + nested(512) + "}").isNull());
}

// Reading must stay linear in the number of objects: a parser that walks its parents after
// every object needs minutes for this, which the test's time-out catches.
TEST(JsonParse, AMegabyteArrayOfSmallObjectsIsRead) {
  const std::string element = R"({"k":7},)";
  std::string text = "[";
  // Each element is 8 characters, so count is 1048576 / 8 = 131072.
  const std::size_t count = (1 << 20) / element.size();
  for (std::size_t i = 0; i < count; ++i)
    text += element;
  // Replaces the final comma with the closing bracket.
  text.back() = ']';
  const Value v = parse(text);
  ASSERT_TRUE(v.isArray());
  EXPECT_EQ(v.array()->size(), count);
  EXPECT_EQ(v[count - 1]["k"].intValue(), 7);
}

TEST(JsonParse, NumbersAndKeysAsBefore) {
  const Value v = parse(R"({"k":1,"k":2,"u":18446744073709551615,"m":-9223372036854775808})");
  EXPECT_EQ(v["k"].intValue(), 2);  // the last of repeated keys wins
  EXPECT_EQ(v["u"].kind(), Value::Kind::number);
  // 2^64 − 1 does not fit an int64 but is still read as a number, through its double value.
  EXPECT_DOUBLE_EQ(v["u"].doubleValue(), 18446744073709551615.0);
  // The int64 minimum is kept exactly.
  EXPECT_EQ(v["m"].intValue(), std::numeric_limits<std::int64_t>::min());
  // 1e400 overflows a double, which makes the whole document null.
  EXPECT_TRUE(parse("[1e400]").isNull());
  EXPECT_EQ(parse("\xEF\xBB\xBF[1]").array()->size(), 1u);  // a leading byte order mark
}

TEST(JsonParse, ReadsEveryKind) {
  const Value v = parse(R"({"s":"x","i":7,"d":2.5,"b":true,"n":null,"l":[1,"a"],"o":{"k":1}})");
  ASSERT_TRUE(v.isDictionary());
  EXPECT_EQ(v["s"].stringValue(), "x");
  EXPECT_EQ(v["i"].intValue(), 7);
  EXPECT_DOUBLE_EQ(v["d"].doubleValue(), 2.5);
  EXPECT_TRUE(v["b"].isBool());
  EXPECT_TRUE(v["n"].isNull());
  ASSERT_NE(v["l"].array(), nullptr);
  EXPECT_EQ(v["l"].array()->size(), 2u);
  EXPECT_EQ(v["o"]["k"].intValue(), 1);
}

TEST(JsonValue, FieldDefaults) {
  const Value v = parse(R"({"message":5,"flag":true,"text":"201","half":201.5,"big":1e300})");
  // stringValue gives an empty string for non-text and missing fields, and intValue gives 0 for
  // missing ones.
  EXPECT_EQ(v["message"].stringValue(), "");  // not a text
  EXPECT_EQ(v["missing"].stringValue(), "");
  EXPECT_EQ(v["missing"].intValue(), 0);
  // intValue reads a wholly numeric string such as "201" and truncates 201.5 to 201, but gives 0
  // for 1e300, for a bool and for "12x".
  EXPECT_EQ(v["text"].intValue(), 201);
  EXPECT_EQ(v["half"].intValue(), 201);
  EXPECT_EQ(v["big"].intValue(), 0);
  EXPECT_EQ(v["flag"].intValue(), 0);
  EXPECT_TRUE(v["flag"].isBool());
  EXPECT_FALSE(v["message"].isText());
  // Subscripting something that is not a dictionary gives null.
  EXPECT_TRUE(parse("[1,2]")["a"].isNull());
  EXPECT_TRUE(parse("42")["statusCode"].isNull());
  EXPECT_EQ(parse("42")["statusCode"].intValue(), 0);
  EXPECT_EQ(Value("12x").intValue(), 0);
  EXPECT_EQ(Value("").intValue(), 0);
}

TEST(JsonValue, Views) {
  EXPECT_EQ(parse("[1]").dictionary(), nullptr);
  EXPECT_EQ(parse("{}").array(), nullptr);
  EXPECT_NE(parse("{}").dictionary(), nullptr);
  EXPECT_NE(parse("[]").array(), nullptr);
}

TEST(JsonValue, TextualForm) {
  EXPECT_EQ(Value().description(), "null");
  // The output orders keys a before b, whatever their input order.
  EXPECT_EQ(parse(R"({"b":[1,true,null],"a":"x"})").description(),
            R"({"a":"x","b":[1,true,null]})");
  EXPECT_EQ(Value(std::string("bad \xff byte")).description(), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(JsonValue, DictionariesAreValuesWithCopyOnWrite) {
  Value a = Dictionary{{"k", "v"}};
  // b starts as a copy of a, and mutableDictionary on b must leave a untouched.
  Value b = a;
  (*b.mutableDictionary())["k"] = 2;
  b.mutableDictionary()->emplace("n", Array{1, 2});
  EXPECT_EQ(a["k"].stringValue(), "v");
  EXPECT_EQ(b["k"].intValue(), 2);
  EXPECT_EQ(b["n"].array()->size(), 2u);
  b.mutableDictionary()->erase("k");
  EXPECT_TRUE(b["k"].isNull());
  // Numbers compare by value across integer and floating forms, but a string never equals a
  // number.
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_NE(Value("1"), Value(1));
}
