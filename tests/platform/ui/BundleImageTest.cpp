/*
 * Checks bundleImage, which loads a named PNG or its @2x and @3x variants from a bundle folder.
 * The highest scale present wins, and the image size stays in points. A failure returns no image
 * and, when an error string is passed, writes a reason into it.
 */
#include "platform/ui/BundleImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace {

using platform::foundation::Bundle;
using platform::gfx::Bitmap;
using platform::gfx::Image;
using platform::ui::bundleImage;

std::string pngOfSide(int side) {
  // Builds a square of side × side × 4 bytes, every byte 255.
  const auto bitmap = Bitmap::make(
      side, side, std::vector<std::uint8_t>(static_cast<size_t>(side * side * 4), 255));
  const auto bytes = Image::make(bitmap)->pngData();
  return std::string(bytes->begin(), bytes->end());
}

struct Variants {
  std::vector<std::string> files;  // the files "icon*.png" in the bundle, each 6 px × scale
  double scale;                    // the one expected to win
};

TEST(BundleImage, TheSharpestVariantWinsAndKeepsTheSizeInPoints) {
  for (const auto& [files, scale] :
       std::vector<Variants>{{{""}, 1}, {{"", "@2x"}, 2}, {{"", "@2x", "@3x"}, 3}, {{"@3x"}, 3}}) {
    kd_test::TemporaryFolder folder;
    for (const auto& suffix : files) {
      // The digit after @ gives the scale, so "@3x" gives 3 and no suffix gives 1. Each file is 6
      // × scale pixels, so every variant is 6 points wide.
      const int factor = suffix.empty() ? 1 : suffix[1] - '0';
      folder.write("icon" + suffix + ".png", pngOfSide(6 * factor));
    }
    const auto image = bundleImage("icon", Bundle("test.bundle", folder.path()));
    ASSERT_TRUE(image) << files.size();
    EXPECT_EQ(image->scale(), scale);
    EXPECT_EQ(image->size().width, 6);
  }
}

TEST(BundleImage, AMissingOrUnreadableImageIsAbsentWithTheReason) {
  kd_test::TemporaryFolder folder;
  folder.write("broken@3x.png", "not a png");
  const Bundle bundle("test.bundle", folder.path());
  std::string error;
  EXPECT_FALSE(bundleImage("missing", bundle, &error));
  EXPECT_NE(error.find("no image named \"missing\""), std::string::npos) << error;
  // The only file is the @3x variant of broken, so the name is found but its bytes fail to decode.
  EXPECT_FALSE(bundleImage("broken", bundle, &error));
  EXPECT_NE(error.find("\"broken\" cannot be read"), std::string::npos) << error;
  // A name that climbs out of the bundle folder is refused.
  EXPECT_FALSE(bundleImage("../outside", bundle, &error));
}

}  // namespace
