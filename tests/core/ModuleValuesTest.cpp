/*
 * Tests process-wide values and small public types: the merchant id and appearance globals, the
 * fixed colours, CaptureType equality and hashing, Country, and Passkey's printing.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include <kandorell/CaptureType.h>
#include <kandorell/Country.h>
#include <kandorell/Passkey.h>

#include "core/Colors.h"
#include "core/Configuration.h"
#include "platform/foundation/Console.h"

using namespace kandorell;
using platform::gfx::Color;

// The globals are shared by every test in the process, so this test relies on their empty start
// and restores it at the end.
TEST(ModuleValues, StartEmptyAndAreReplaced) {
  EXPECT_EQ(currentMerchantId(), "");
  EXPECT_FALSE(currentAppearance());

  currentMerchantId() = "merchant-1";
  currentAppearance() = Appearance(std::nullopt, "", Color::black(), "", Color::systemRed());
  EXPECT_EQ(currentMerchantId(), "merchant-1");
  ASSERT_TRUE(currentAppearance());
  EXPECT_FALSE(currentAppearance()->greeting);
  EXPECT_EQ(currentAppearance()->actionText, "");
  EXPECT_EQ(currentAppearance()->btnBackgroundColor, Color::systemRed());

  currentAppearance() = std::nullopt;
  currentMerchantId() = "";
  EXPECT_FALSE(currentAppearance());
}

TEST(ModuleValues, Colours) {
  EXPECT_EQ(accentColor(), Color::rgb8(70, 178, 200));
  // rgb8 takes channels of 0–255, so 178 / 255 = 0.6980392…
  EXPECT_DOUBLE_EQ(accentColor().green, 0.6980392156862745);
  EXPECT_EQ(overlayColor(), Color::rgb8(241, 241, 247, 0.8));
  EXPECT_EQ(mutedTextColor(), Color::rgb8(130, 130, 130));
  // Each call returns the same address: one shared colour object, not a new one.
  EXPECT_EQ(&accentColor(), &accentColor());
}

TEST(CaptureType, EqualityAndHashing) {
  EXPECT_EQ(CaptureType::id, CaptureType::id);
  EXPECT_NE(CaptureType::id, CaptureType::passport);
  const std::hash<CaptureType> hash;
  EXPECT_EQ(hash(CaptureType::anyid), hash(CaptureType::anyid));
  // The repeated id collapses, leaving three members.
  const std::unordered_set<CaptureType> types{CaptureType::id, CaptureType::passport,
                                              CaptureType::anyid, CaptureType::id};
  EXPECT_EQ(types.size(), 3u);
}

TEST(PublicTypes, CountryAndPasskey) {
  const Country country("Kosovo", std::nullopt);
  EXPECT_EQ(country.name, "Kosovo");
  EXPECT_FALSE(country.countryCode);

  platform::foundation::ConsoleCapture console;
  // printSecret writes exactly one console line.
  Passkey().printSecret();
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Secret"});
}
