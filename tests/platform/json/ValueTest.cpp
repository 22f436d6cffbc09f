#include <gtest/gtest.h>

#include <string>

#include "platform/json/Value.h"

using namespace platform::json;

TEST(JsonParse, AnythingThatIsNotJsonIsNull) {
  const std::string cases[] = {
      "", "{", "not json", "{\"a\":}", "[1,2", "\xff\xfe", "\"\xc3\x28\"", "{} trailing", "nul"};
  for (const auto& text : cases)
    EXPECT_TRUE(parse(text).isNull()) << text;
}

TEST(JsonParse, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  EXPECT_TRUE(parse(deep).isNull());
  deep += std::string(100000, ']');
  EXPECT_TRUE(parse(deep).isNull());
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
  EXPECT_EQ(v["message"].stringValue(), "");  // not a text
  EXPECT_EQ(v["missing"].stringValue(), "");
  EXPECT_EQ(v["missing"].intValue(), 0);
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
  EXPECT_EQ(parse(R"({"b":[1,true,null],"a":"x"})").description(),
            R"({"a":"x","b":[1,true,null]})");
  EXPECT_EQ(Value(std::string("bad \xff byte")).description(), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(JsonValue, DictionariesAreValuesWithCopyOnWrite) {
  Value a = Dictionary{{"k", "v"}};
  Value b = a;
  (*b.mutableDictionary())["k"] = 2;
  b.mutableDictionary()->emplace("n", Array{1, 2});
  EXPECT_EQ(a["k"].stringValue(), "v");
  EXPECT_EQ(b["k"].intValue(), 2);
  EXPECT_EQ(b["n"].array()->size(), 2u);
  b.mutableDictionary()->erase("k");
  EXPECT_TRUE(b["k"].isNull());
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_NE(Value("1"), Value(1));
}
