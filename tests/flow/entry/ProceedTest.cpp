/*
 * Tests the entry screen's proceed button together with the bundle setup it relies on. A minimal
 * storyboard is written to a temporary folder and registered as the SDK bundle, so the entry scene
 * loads without its content and its proceed action can be fired directly. The checks cover the
 * push to the home screen with the callback, a proceed without a navigation controller, the
 * console messages and system-font fallback when font files are missing, and the refusal of two
 * scenes that cannot be built from a storyboard.
 */
#include <gtest/gtest.h>

#include "core/MainStoryboard.h"
#include "core/ModuleFonts.h"
#include "core/SdkBundle.h"
#include "flow/KD.h"
#include "flow/home/HomeViewController.h"
#include "platform/foundation/Console.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace kandorell {
namespace {

// The selection screen's scene without its content: the push alone is under test.
constexpr std::string_view kStoryboard = R"(<storyboard>
  <scene id="entry" controller="EntryViewController">
    <view id="entry.root" frame="0 0 390 844">
      <imageView id="entry.close" frame="342 56 28 28"/>
      <label id="entry.hello" frame="24 356 342 22"/>
      <label id="entry.message" frame="40 394 310 48"/>
      <button id="entry.proceed" frame="24 736 342 52">
        <action selector="proceedAction:" event="touchUpInside"/>
      </button>
    </view>
    <outlet key="helloText" target="entry.hello"/>
    <outlet key="greetingtEXT" target="entry.message"/>
    <outlet key="proceedButton" target="entry.proceed"/>
    <outlet key="closeBtn" target="entry.close"/>
  </scene>
  <scene id="home" controller="HomeViewController">
    <view id="home.root" frame="0 0 390 844"/>
  </scene>
  <scene id="bridge" controller="DetailViewController"><view id="bridge.root"/></scene>
  <scene id="container" controller="NavigationController"><view id="container.root"/></scene>
</storyboard>)";

class Proceed : public testing::FlowFixture {
 protected:
  // Runs once for the suite; the folder is function-static so it outlives every test, and the
  // bundle must point at it before any scene loads, which the assertion confirms.
  static void SetUpTestSuite() {
    static const kd_test::TemporaryFolder folder;
    folder.write("Main.storyboard", kStoryboard);
    platform::foundation::Bundle::registerBundle(KD_SDK_BUNDLE_IDENTIFIER, folder.path());
    ASSERT_EQ(sdkBundle()->bundlePath(), folder.path());
  }
};

// startCounting yields the entry screen. Sending touchUpInside to its proceed button fires
// proceedAction, settle lets the push finish, and home then sits on top of the host's container.
TEST_F(Proceed, TheButtonPushesHomeWithTheCallbackAndWithoutContext) {
  const auto entry = startCounting();
  ASSERT_TRUE(entry);
  entry->proceedButton.lock()->sendActions(platform::ui::ControlEvents::touchUpInside);
  settle();
  const auto home =
      std::dynamic_pointer_cast<HomeViewController>(container(host)->topViewController());
  ASSERT_TRUE(home);
  ASSERT_TRUE(home->callBack);
  // Calling the home screen's callBack reaches the fixture's counter once, showing the callback
  // was passed through the push.
  home->callBack(std::nullopt);
  EXPECT_EQ(calls, 1);
}

// An entry screen outside any navigation controller ignores proceed, here with a null sender,
// without failing.
TEST_F(Proceed, WithoutANavigationControllerNothingHappens) {
  const auto entry = std::make_shared<EntryViewController>();
  entry->proceedAction(nullptr);
  EXPECT_EQ(entry->navigationController(), nullptr);
}

// The registered folder holds no font files, so the loader reports one missing file and both fonts
// as unavailable, and the bold and regular fonts fall back to system fonts at 16 and 12 points.
TEST_F(Proceed, WithoutTheFontFilesTheGreetingSaysSoAndKeepsTheSystemFonts) {
  platform::foundation::ConsoleCapture console;
  ASSERT_TRUE(startCounting());
  EXPECT_EQ(
      console.lines(),
      (std::vector<std::string>{"The font file BRSonoma-Regular.otf is missing from the SDK bundle",
                                "The font BRSonoma-SemiBold cannot be provided",
                                "The font BRSonoma-Regular cannot be provided"}));
  EXPECT_EQ(boldFont().fontName(), platform::gfx::Font::boldSystemFont(16).fontName());
  EXPECT_DOUBLE_EQ(boldFont().pointSize(), 16);
  EXPECT_DOUBLE_EQ(regularFont().pointSize(), 12);
}

// Each scene prints its own refusal line and then a line containing no class named, and
// instantiation returns null for both.
TEST_F(Proceed, TheBridgeAndTheContainerCannotComeFromAStoryboard) {
  for (const auto& [scene, said] :
       {std::pair{"bridge", "init(coder:) is not supported"},
        std::pair{"container", "init(coder:) has not been implemented"}}) {
    platform::foundation::ConsoleCapture console;
    EXPECT_EQ(mainStoryboard().instantiateViewController(scene), nullptr);
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0], said);
    EXPECT_NE(console.lines()[1].find("no class named"), std::string::npos);
  }
}

}  // namespace
}  // namespace kandorell
