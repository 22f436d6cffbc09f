/*
 * Tests Bitmap::make's size checks and cropped, comparing each crop with the gradient sample image
 * by its size and its corner pixels.
 */
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/SampleBitmaps.h"

using platform::gfx::Bitmap;
using platform::gfx::Rect;

TEST(Bitmap, RefusesSizesItMayNotHave) {
  struct Case {
    int width, height;
    std::size_t bytes;
  };
  // 2×2 needs 16 bytes, four per pixel, as the accepted make below shows, so 15 is refused; each
  // error message must contain the width.
  const Case cases[] = {{0, 0, 0},           {-1, 5, 0},
                        {100000, 100000, 0}, {Bitmap::kMaxSide + 1, 1, 0},
                        {20000, 20000, 0},   {2, 2, 15}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Bitmap::make(c.width, c.height, std::vector<std::uint8_t>(c.bytes), &error), nullptr)
        << c.width << "x" << c.height;
    EXPECT_NE(error.find(std::to_string(c.width)), std::string::npos) << error;
  }
  EXPECT_NE(Bitmap::make(2, 2, std::vector<std::uint8_t>(16)), nullptr);
}

TEST(Bitmap, CropWidensToWholePixelsThenClips) {
  const auto image = kdtest::gradientBitmap(960, 600);
  struct Case {
    Rect rect;
    Rect expected;
  };
  // Fractional edges widen outward: x 10.5–41 becomes 10–41 (width 31) and y 20.25–60.75 becomes
  // 20–61 (height 41); a negative size is flipped (520 − 320 = 200), and whatever lies outside
  // 960×600 is cut.
  const Case cases[] = {
      {Rect(200, 125, 320, 300), Rect(200, 125, 320, 300)},
      {Rect(200, -100, 320, 300), Rect(200, 0, 320, 200)},
      {Rect(10.5, 20.25, 30.5, 40.5), Rect(10, 20, 31, 41)},
      {Rect(950, 590, 40, 40), Rect(950, 590, 10, 10)},
      {Rect(520, 425, -320, -300), Rect(200, 125, 320, 300)},
      {Rect(-1e12, 0, 2e12, 1), Rect(0, 0, 960, 1)},
  };
  for (const Case& c : cases) {
    const auto crop = image->cropped(c.rect);
    ASSERT_NE(crop, nullptr) << c.rect.origin.x << "," << c.rect.origin.y;
    EXPECT_EQ(crop->width(), c.expected.width());
    EXPECT_EQ(crop->height(), c.expected.height());
    const int x0 = int(c.expected.minX()), y0 = int(c.expected.minY());
    // Equal corners show the crop starts at the widened, clipped origin.
    EXPECT_EQ(kdtest::pixelAt(*crop, 0, 0), kdtest::pixelAt(*image, x0, y0));
    EXPECT_EQ(kdtest::pixelAt(*crop, crop->width() - 1, crop->height() - 1),
              kdtest::pixelAt(*image, x0 + crop->width() - 1, y0 + crop->height() - 1));
  }
}

TEST(Bitmap, CropOutsideOrEmptyIsAbsent) {
  const auto image = kdtest::gradientBitmap(960, 600);
  const double nan = std::nan("");
  // A rect wholly outside, one ending exactly at the top edge, a zero width, or a NaN value leaves
  // no pixels, so cropped returns null.
  for (const Rect& rect : {Rect(1000, 0, 10, 10), Rect(0, -50, 10, 50), Rect(5, 5, 0, 10),
                           Rect(nan, 0, 10, 10), Rect(0, 0, 10, nan)}) {
    EXPECT_EQ(image->cropped(rect), nullptr) << rect.origin.x << "," << rect.origin.y;
  }
}
