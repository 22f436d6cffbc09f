/*
 * Tests TextLayout: the measured size of one line, wrapping to a width and a line limit, alignment
 * offsets, tolerance of invalid bytes, caching of equal requests, and drawing with a font file
 * registered through FontManager. Helpers render a layout onto a small canvas and count inked
 * pixels, so that fonts can be told apart by the exact bytes drawn.
 */
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/FontManager.h"

using namespace platform::gfx;

namespace {

const char* kLong = "Fit document into the rectangle and scan the front of the card";

// Draws the text in black at (2, 2) on a 200×40 canvas and returns the resulting bitmap.
std::shared_ptr<const Bitmap> drawn(const std::string& text, const Font& font) {
  auto canvas = Canvas::make(200, 40);
  canvas->drawText(*TextLayout::make(text, font), {2, 2}, Color::black());
  return canvas->makeBitmap();
}

// Counts pixels whose fourth byte, alpha, is non-zero; the loop starts at index 3 and steps one
// pixel at a time.
int inkedPixels(const Bitmap& bitmap) {
  int count = 0;
  for (std::size_t i = 3; i < bitmap.bytes().size(); i += 4)
    count += bitmap.bytes()[i] != 0;
  return count;
}

}  // namespace

TEST(TextLayout, SingleLineIsOneLineHigh) {
  const Font font = Font::systemFont(12);
  const auto hello = TextLayout::make("Hello", font);
  EXPECT_EQ(hello->lineCount(), 1);
  EXPECT_GT(hello->size().width, 20);
  EXPECT_NEAR(hello->size().height, font.lineHeight(), 1);
  // Twice the font size must give more than 1.8 times the width.
  EXPECT_GT(TextLayout::make("Hello", font.withSize(24))->size().width, hello->size().width * 1.8);

  // Empty text has zero width but still keeps a positive height.
  const auto empty = TextLayout::make("", font);
  EXPECT_EQ(empty->size().width, 0);
  EXPECT_GT(empty->size().height, 0);
  // EXPECT_EQ compares the shared pointers, so a second make with the same arguments must return
  // the very same object.
  EXPECT_EQ(TextLayout::make("Hello", font), hello);  // cached
}

TEST(TextLayout, WrapsAtTheWidthAndKeepsToTheLineLimit) {
  const Font font = Font::systemFont(12);
  const struct {
    double width;
    int lines;
    int expectedLines;
  } cases[] = {{100, 0, 0}, {100, 2, 2}, {100, 1, 1}, {0, 0, 1}, {-5, 3, 1}};
  // In these cases a line count of 0 means no limit, so the long text wraps to more than 3 lines
  // at width 100. A width of 0 or less means no wrapping at all, which gives one line even when
  // more are allowed.
  for (const auto& c : cases) {
    const auto layout = TextLayout::make(kLong, font, c.width, c.lines);
    if (c.expectedLines == 0) {
      EXPECT_GT(layout->lineCount(), 3) << c.width << " " << c.lines;
    } else {
      EXPECT_EQ(layout->lineCount(), c.expectedLines) << c.width << " " << c.lines;
    }
    if (c.width > 0) {
      EXPECT_LE(layout->size().width, c.width);
    }
  }
  // Two lines at width 100 must be about two line heights tall.
  EXPECT_NEAR(TextLayout::make(kLong, font, 100, 2)->size().height, 2 * font.lineHeight(), 1);
  // Newlines break lines even with no width, and the line limit still cuts them to 2.
  EXPECT_EQ(TextLayout::make("one\ntwo\nthree", font, 0, 0)->lineCount(), 3);
  EXPECT_EQ(TextLayout::make("one\ntwo\nthree", font, 0, 2)->lineCount(), 2);
  EXPECT_EQ(TextLayout::make("one\ntwo\nthree", font, 100, 2)->lineCount(), 2);
}

TEST(TextLayout, AlignsInsideTheWidth) {
  const Font font = Font::systemFont(12);
  const auto left = TextLayout::make("Hi", font, 200, 1, TextAlignment::left);
  const auto centred = TextLayout::make("Hi", font, 200, 1, TextAlignment::center);
  const auto right = TextLayout::make("Hi", font, 200, 1, TextAlignment::right);
  EXPECT_EQ(left->originX(), 0);
  // The origin is the spare width split evenly for centred text, and all of it for right-aligned
  // text, within half a point.
  EXPECT_NEAR(centred->originX(), (200 - centred->size().width) / 2, 0.5);
  EXPECT_NEAR(right->originX(), 200 - right->size().width, 0.5);
}

TEST(TextLayout, InvalidTextStillLaysOut) {
  // The literal is split so that the escape \xfe does not swallow the hex digits c and d. The
  // length 6 counts a, b, the two escaped bytes, c and d.
  const auto layout = TextLayout::make(std::string("ab\xff\xfe"
                                                   "cd",
                                                   6),
                                       Font::systemFont(12));
  EXPECT_EQ(layout->lineCount(), 1);
  EXPECT_GT(layout->size().width, 0);
}

TEST(TextLayout, RegisteredFontDrawsDifferentlyFromTheSystemFont) {
  const auto file = GraphicsFont::withDataProvider(FontDataProvider::withURL(
      platform::foundation::URL::fileURL(KD_RESOURCES_DIR "/fonts/BRSonoma-SemiBold.otf")));
  ASSERT_NE(file, nullptr);
  FontManager::registerGraphicsFont(*file);
  const auto semiBold = Font::named("BRSonoma-SemiBold", 17);
  ASSERT_TRUE(semiBold);
  // Registration must make the font reachable by name with weight 600.
  EXPECT_EQ(semiBold->face().weight, 600);

  // Compares whole bitmaps byte for byte, lengths included.
  const auto same = [](const Bitmap& a, const Bitmap& b) {
    return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin(), b.bytes().end());
  };
  const auto custom = drawn("Proceed", *semiBold);
  EXPECT_GT(inkedPixels(*custom), 100);
  EXPECT_FALSE(same(*custom, *drawn("Proceed", Font::systemFont(17))));
  EXPECT_FALSE(same(*custom, *drawn("Proceed", Font::boldSystemFont(17))));
  // The file is Noto Sans Bold renamed: the same outlines prove it is the one drawn.
  EXPECT_TRUE(same(*custom, *drawn("Proceed", *Font::named("NotoSans-Bold", 17))));
}
