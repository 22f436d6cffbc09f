/*
 * Tests the parsers for storyboard attribute values: colours, fonts, numbers, booleans and
 * rectangles. Each returns an empty result for any input outside its exact syntax, stray or
 * doubled spaces included.
 */
#include "platform/ui/storyboard/ValueSyntax.h"

#include <gtest/gtest.h>

namespace platform::ui::storyboard {
namespace {

TEST(ValueSyntax, Colours) {
  EXPECT_EQ(parseColor("rgb(70, 178, 200)"), gfx::Color::rgb8(70, 178, 200));
  EXPECT_EQ(parseColor("rgba(241,241,247,0.8)"), gfx::Color::rgb8(241, 241, 247, 0.8));
  EXPECT_EQ(parseColor("#46B2C8"), gfx::Color::rgb8(70, 178, 200));
  // The eight-digit form puts alpha last: 0x80 is 128, so alpha is 128 / 255.
  EXPECT_EQ(parseColor("#46b2c880"), gfx::Color::rgb8(70, 178, 200, 128 / 255.0));
  EXPECT_EQ(parseColor("clear"), gfx::Color::clear());
  // The rejections cover short or long hex, bad hex digits, channels outside 0…255 or not whole,
  // wrong argument counts, alpha above 1, an unclosed bracket and a leading space.
  for (const char* bad :
       {"", "red", "#46B2C", "#46B2C8F", "#GGGGGG", "rgb(256, 0, 0)", "rgb(1, 2)", "rgba(1, 2, 3)",
        "rgba(1, 2, 3, 1.5)", "rgb(1, 2, 3", "rgb(-1, 2, 3)", "rgb(1.5, 2, 3)", " black"}) {
    EXPECT_FALSE(parseColor(bad)) << bad;
  }
}

TEST(ValueSyntax, Fonts) {
  EXPECT_EQ(parseFont("system 12"), (FontDescription{FontDescription::Kind::system, "", 12}));
  EXPECT_EQ(parseFont("boldSystem 16.5"),
            (FontDescription{FontDescription::Kind::boldSystem, "", 16.5}));
  EXPECT_EQ(parseFont("BRSonoma-SemiBold 17"),
            (FontDescription{FontDescription::Kind::named, "BRSonoma-SemiBold", 17}));
  // The size must be a positive, finite number after exactly one space.
  for (const char* bad : {"", "system", "17", " 17", "system 0", "system -3", "system big",
                          "system  12", "system inf"}) {
    EXPECT_FALSE(parseFont(bad)) << bad;
  }
}

TEST(ValueSyntax, NumbersBooleansAndRectangles) {
  EXPECT_EQ(parseNumber("-0.5"), -0.5);
  EXPECT_EQ(parseNumber("1e3"), 1000);
  // Rejected: a leading plus, surrounding spaces, trailing text, nan, inf, a value too large for a
  // double (1e400) and hex.
  for (const char* bad : {"", "+1", " 1", "1 ", "1x", "nan", "inf", "1e400", "0x10"})
    EXPECT_FALSE(parseNumber(bad)) << bad;
  EXPECT_EQ(parseBoolean("true"), true);
  EXPECT_EQ(parseBoolean("false"), false);
  EXPECT_FALSE(parseBoolean("yes"));
  EXPECT_EQ(parseRect("0 -10 390 844"), gfx::Rect(0, -10, 390, 844));
  // Width and height may not be negative, though x and y may, as -10 above shows.
  for (const char* bad : {"", "0 0 10", "0 0 10 10 10", "0 0 -1 10", "0  0 10 10", "a b c d"})
    EXPECT_FALSE(parseRect(bad)) << bad;
}

}  // namespace
}  // namespace platform::ui::storyboard
