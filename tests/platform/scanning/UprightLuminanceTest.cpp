/*
 * Checks that UprightLuminance::make turns a BGRA view into one grey byte per pixel, laid out the
 * way the orientation says the image is shown. It also checks that make shrinks the image by
 * averaging whole blocks of the given factor. greyPixels sets blue, green and red equal, so each
 * expected value is just the grey value that went in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scanning/UprightLuminance.h"

using platform::gfx::ImageOrientation;
using platform::scanning::BgraView;
using platform::scanning::UprightLuminance;

namespace {

// Grey BGRA pixels of the given values, row by row.
std::vector<std::uint8_t> greyPixels(const std::vector<std::uint8_t>& values) {
  std::vector<std::uint8_t> bgra;
  for (std::uint8_t v : values)
    bgra.insert(bgra.end(), {v, v, v, 255});
  return bgra;
}

}  // namespace

TEST(UprightLuminance, TurnsAndMirrorsAsTheOrientationSays) {
  // Stored:  10 20 30
  //          40 50 60
  const auto stored = greyPixels({10, 20, 30, 40, 50, 60});
  // The view is width 3 and height 2, with 12 bytes per row, which is 3 pixels × 4 bytes.
  const BgraView view{stored.data(), 3, 2, 12};
  const struct {
    ImageOrientation orientation;
    int width;
    std::vector<std::uint8_t> shown;
  } cases[] = {
      {ImageOrientation::up, 3, {10, 20, 30, 40, 50, 60}},
      {ImageOrientation::down, 3, {60, 50, 40, 30, 20, 10}},
      {ImageOrientation::upMirrored, 3, {30, 20, 10, 60, 50, 40}},
      {ImageOrientation::downMirrored, 3, {40, 50, 60, 10, 20, 30}},
      {ImageOrientation::right, 2, {40, 10, 50, 20, 60, 30}},
      {ImageOrientation::left, 2, {30, 60, 20, 50, 10, 40}},
      {ImageOrientation::leftMirrored, 2, {10, 40, 20, 50, 30, 60}},
      {ImageOrientation::rightMirrored, 2, {60, 30, 50, 20, 40, 10}},
  };
  // For example, right turns the stored image a quarter clockwise. The left column read bottom-up,
  // 40 then 10, becomes the first shown row, and width and height swap to 2 × 3.
  for (const auto& c : cases) {
    const UprightLuminance shown = UprightLuminance::make(view, c.orientation, 1);
    EXPECT_EQ(shown.width, c.width) << static_cast<int>(c.orientation);
    // At factor 1 all six pixels remain, so the height is 6 divided by the shown width.
    EXPECT_EQ(shown.height, 6 / c.width) << static_cast<int>(c.orientation);
    EXPECT_EQ(shown.pixels, c.shown) << static_cast<int>(c.orientation);
  }
}

TEST(UprightLuminance, ShrinksByAveragingWholeBlocks) {
  // A 5 × 2 view shrunk by 2: two 2 × 2 blocks; the fifth column does not fill a block.
  const auto stored = greyPixels({0, 100, 200, 40, 255, 100, 0, 40, 200, 255});
  // The first block holds 0, 100, 100, 0 and averages to 50; the second holds 200, 40, 40, 200 and
  // averages to 120. Column five (255, 255) is dropped, giving a result 5 / 2 = 2 wide and 2 / 2 =
  // 1 high.
  const UprightLuminance shown =
      UprightLuminance::make(BgraView{stored.data(), 5, 2, 20}, ImageOrientation::up, 2);
  EXPECT_EQ(shown.width, 2);
  EXPECT_EQ(shown.height, 1);
  EXPECT_EQ(shown.pixels, (std::vector<std::uint8_t>{50, 120}));
}
