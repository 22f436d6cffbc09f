/*
 * Tests Font and FontManager: the system fonts and their metrics, lookup by name that finds only
 * installed fonts, FontDataProvider refusing anything that is not a readable local file, and
 * registration of a loaded GraphicsFont, which makes it findable by name and reports an error the
 * second time or when its name is already taken.
 */
#include "platform/gfx/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gfx/FontManager.h"

using namespace platform::gfx;
using platform::foundation::URL;

namespace {

std::shared_ptr<const GraphicsFont> fontAt(const std::string& path) {
  // Loads a font from a path without registering it; Font::named misses such a font until it is
  // registered.
  return GraphicsFont::withDataProvider(FontDataProvider::withURL(URL::fileURL(path)));
}

}  // namespace

TEST(Font, SystemFontsAreDejaVuSans) {
  const Font regular = Font::systemFont(12), bold = Font::boldSystemFont(16);
  EXPECT_EQ(regular.fontName(), "DejaVuSans");
  EXPECT_EQ(bold.fontName(), "DejaVuSans-Bold");
  EXPECT_EQ(bold.pointSize(), 16);
  EXPECT_GT(regular.lineHeight(), 12);
  EXPECT_LT(regular.lineHeight(), 18);
  // Line height is ascender minus descender, within floating-point error.
  EXPECT_NEAR(regular.ascender() - regular.descender(), regular.lineHeight(), 1e-9);
  EXPECT_EQ(regular.withSize(16).pointSize(), 16);
}

TEST(Font, NamedFindsInstalledFontsAndNothingElse) {
  const auto noto = Font::named("NotoSans-Bold", 17);
  ASSERT_TRUE(noto);
  EXPECT_EQ(noto->familyName(), "Noto Sans");
  EXPECT_EQ(noto->pointSize(), 17);
  EXPECT_FALSE(Font::named("NoSuchFont-Regular", 12));
  EXPECT_FALSE(Font::named("", 12));
}

TEST(FontManager, ProvidersAndFontsAreAbsentForWhatIsNoFontFile) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string notAFont = (dir / "kd-not-a-font.otf").string();
  std::ofstream(notAFont) << "plain text, no font tables";
  // A missing file, a directory and a non-file URL give no provider; any readable file gives one,
  // but a file without font tables gives no font.
  EXPECT_EQ(FontDataProvider::withURL(URL::fileURL("/no/such/dir/BRSonoma-Regular.otf")), nullptr);
  EXPECT_EQ(FontDataProvider::withURL(URL::fileURL(dir.string())), nullptr);
  EXPECT_EQ(FontDataProvider::withURL(*URL::fromString("https://example.com/a.otf")), nullptr);
  ASSERT_NE(FontDataProvider::withURL(URL::fileURL(notAFont)), nullptr);
  EXPECT_EQ(fontAt(notAFont), nullptr);
  std::filesystem::remove(notAFont);
}

TEST(FontManager, RegisteredFontIsFoundByNameAndOnlyOnce) {
  const auto font = fontAt(KD_RESOURCES_DIR "/fonts/BRSonoma-Regular.otf");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->postScriptName(), "BRSonoma-Regular");
  EXPECT_FALSE(Font::named("BRSonoma-Regular", 12));

  // nullopt means no error: the registration succeeded.
  EXPECT_EQ(FontManager::registerGraphicsFont(*font), std::nullopt);
  const auto named = Font::named("BRSonoma-Regular", 12);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->familyName(), "BRSonoma");

  const auto again = FontManager::registerGraphicsFont(*font);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->domain, FontManager::kErrorDomain);
  EXPECT_EQ(again->code, FontManager::alreadyRegistered);
  EXPECT_NE(again->localizedDescription.find("already registered"), std::string::npos);
  // The failed second registration leaves the first one's font in place.
  EXPECT_EQ(Font::named("BRSonoma-Regular", 12), named);

  const auto installed = fontAt("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(installed, nullptr);
  // This font's name is already known from the installed fonts, so registering it is refused as a
  // duplicated name.
  const auto clash = FontManager::registerGraphicsFont(*installed);
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->code, FontManager::duplicatedName);
}
