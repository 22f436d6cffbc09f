/*
 * Tests that masking an image with a colour keeps its size and scale and gives each pixel that
 * colour at the source pixel's own alpha, and that masking no image gives no image.
 */
#include "flow/extensions/UIImageExtension.h"

#include <gtest/gtest.h>

#include "tests/support/SampleBitmaps.h"

using kandorell::UIImageExtension;
using namespace platform::gfx;

TEST(UIImageExtension, MaskGivesEveryPixelTheColourAtItsOwnAlpha) {
  const auto source = kdtest::gradientBitmap(64, 16, true);
  // Both scales check that the masked image is a new object keeping the source scale and point
  // size, with the bitmap still 64 pixels wide.
  for (double scale : {1.0, 2.0}) {
    const auto image = Image::make(source, scale);
    const auto masked = UIImageExtension::mask(image, Color::rgba(1, 0, 0));
    ASSERT_NE(masked, nullptr);
    EXPECT_NE(masked, image);
    EXPECT_EQ(masked->scale(), scale);
    EXPECT_EQ(masked->size(), image->size());
    const Bitmap& out = *masked->cgImage();
    ASSERT_EQ(out.width(), 64);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 64; ++x) {
        // With opaque red as the colour, each output pixel reads 0, 0, alpha, alpha, so the red
        // byte, third in order, equals the source alpha.
        const auto alpha = kdtest::pixelAt(*source, x, y)[3];
        ASSERT_EQ(kdtest::pixelAt(out, x, y), (std::vector<std::uint8_t>{0, 0, alpha, alpha}))
            << x << "," << y;
      }
    }
  }
}

TEST(UIImageExtension, MaskOfNoImageIsNoImage) {
  EXPECT_EQ(UIImageExtension::mask(nullptr, Color::black()), nullptr);
}
