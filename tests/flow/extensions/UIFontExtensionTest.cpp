/*
 * Tests font registration from file URLs. A missing file and a file holding no font each return an
 * error whose domain string names the URL. A real font registers once; a second attempt returns an
 * already registered error, and the font found by name stays the same.
 */
#include "flow/extensions/UIFontExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gfx/Font.h"

using kandorell::UIFontExtension;
using platform::foundation::URL;

TEST(UIFontExtension, MissingFileFailsWithTheDataProviderDomain) {
  // The space in the path appears percent-encoded in the error text, and the error code is zero.
  const URL url = URL::fileURL("/no such dir/BRSonoma-Regular.otf");
  const auto error = UIFontExtension::registerFont(url);
  ASSERT_TRUE(error);
  EXPECT_EQ(
      error->domain,
      "Could not create font data provider for file:///no%20such%20dir/BRSonoma-Regular.otf.");
  EXPECT_EQ(error->code, 0);
}

TEST(UIFontExtension, FileWithoutAFontFails) {
  const auto path = std::filesystem::temp_directory_path() / "kd-extension-not-a-font.otf";
  std::ofstream(path) << "not a font";
  const URL url = URL::fileURL(path.string());
  const auto error = UIFontExtension::registerFont(url);
  std::filesystem::remove(path);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain, "Could not create font from " + url.absoluteString() + ".");
}

TEST(UIFontExtension, RegistersOnceAndTheFirstRegistrationStays) {
  const URL url = URL::fileURL(KD_RESOURCES_DIR "/fonts/BRSonoma-SemiBold.otf");
  EXPECT_EQ(UIFontExtension::registerFont(url), std::nullopt);
  const auto font = platform::gfx::Font::named("BRSonoma-SemiBold", 17);
  ASSERT_TRUE(font);

  // A repeated registration is an error, yet the font found by name is the very object found after
  // the first registration.
  const auto again = UIFontExtension::registerFont(url);
  ASSERT_TRUE(again);
  EXPECT_NE(again->description().find("already registered"), std::string::npos)
      << again->description();
  EXPECT_EQ(platform::gfx::Font::named("BRSonoma-SemiBold", 17), font);
}
