/*
 * Tests ImageContext, which opens a drawing surface of a given size in points and scale, exposes a
 * canvas and hands out the drawn result as an Image. The tests cover refusal of bad sizes or
 * scales, reading back pixels at 3× scale, what end() clears, and how an opaque context rounds its
 * width and blends translucent fills.
 */
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/SampleBitmaps.h"

using namespace platform::gfx;
using kdtest::pixelAt;
using Pixel = std::vector<std::uint8_t>;

TEST(ImageContext, CannotOpenWithoutAPositiveSizeOrScale) {
  const struct {
    Size size;
    double scale;
  } cases[] = {{{0, 0}, 1},   {{20, 0}, 2},           {{-1, 10}, 1},
               {{20, 10}, 0}, {{std::nan(""), 1}, 1}, {{100000, 100000}, 1}};
  // Each case must be refused with the same error prefix: zero area, negative width, zero scale, a
  // NaN width, or an area of 100000×100000.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ImageContext::begin(c.size, false, c.scale, &error), nullptr);
    EXPECT_NE(error.find("cannot open an image context"), std::string::npos) << error;
  }
}

TEST(ImageContext, TriangleAtScaleGivesAnImageOfThatScale) {
  // 20×10 points at scale 3 is a 60×30-pixel bitmap.
  auto context = ImageContext::begin({20, 10}, false, 3);
  ASSERT_NE(context, nullptr);
  BezierPath triangle;
  triangle.move({0, 10});
  triangle.addLine({20, 10});
  triangle.addLine({10, 0});
  triangle.close();
  context->canvas()->fill(triangle, Color::black());
  // The image is taken before end(); afterwards both canvas() and image() return null, while the
  // image already taken stays usable.
  const auto image = context->image();
  context->end();
  EXPECT_EQ(context->canvas(), nullptr);
  EXPECT_EQ(context->image(), nullptr);

  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (Size{20, 10}));
  EXPECT_EQ(image->scale(), 3);
  EXPECT_EQ(image->cgImage()->width(), 60);
  const Bitmap& px = *image->cgImage();
  // pixelAt takes pixel coordinates, not points, so (30, 28) is near the bottom middle of the
  // 60×30 bitmap.
  EXPECT_EQ(pixelAt(px, 30, 28), (Pixel{0, 0, 0, 255}));  // bottom middle
  EXPECT_EQ(pixelAt(px, 1, 1), (Pixel{0, 0, 0, 0}));      // top corners stay transparent
  EXPECT_EQ(pixelAt(px, 58, 1), (Pixel{0, 0, 0, 0}));
}

TEST(ImageContext, OpaqueContextHasNoTransparency) {
  // A width of 4.5 points at scale 1 gives 5 pixel columns, checked below.
  auto context = ImageContext::begin({4.5, 4}, true, 1);
  ASSERT_NE(context, nullptr);
  context->canvas()->fill(Rect(0, 0, 2, 4), Color::rgba(1, 1, 1, 0.5));
  const auto image = context->image();
  EXPECT_EQ(image->cgImage()->width(), 5);
  // White at half alpha over the opaque black background gives 128 in each colour channel, with
  // alpha kept at 255. Column 4 lies outside the 2-point-wide fill and stays black.
  EXPECT_EQ(pixelAt(*image->cgImage(), 0, 0), (Pixel{128, 128, 128, 255}));
  EXPECT_EQ(pixelAt(*image->cgImage(), 4, 0), (Pixel{0, 0, 0, 255}));
}
