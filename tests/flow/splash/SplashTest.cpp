/*
 * Tests the splash screen as an app's own storyboard makes it: the logo fades in, and after a
 * delay the splash presents a navigation controller holding the selection screen. The suite writes
 * that storyboard to a temporary folder and makes the folder the main bundle, and each test drives
 * time with the headless shell's `advance`. Further tests check that a splash released before the
 * delay presents nothing, that screens reached this way carry no callback, and that closing the
 * selection screen returns to the splash.
 */
#include <gtest/gtest.h>

#include "core/SdkBundle.h"
#include "flow/NavigationController.h"
#include "flow/capture/CaptureViewController.h"
#include "flow/home/HomeViewController.h"
#include "flow/splash/ViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/storyboard/Storyboard.h"
#include "tests/support/TemporaryFolder.h"

namespace kandorell {
namespace {

using platform::dispatch::Duration;

// An app's own storyboard: a splash scene and a bare selection screen with its close control.
constexpr std::string_view kAppStoryboard = R"(<storyboard>
  <scene id="splash" controller="ViewController">
    <view id="splash.root" frame="0 0 390 844" backgroundColor="white">
      <imageView id="splash.logo" frame="135 362 120 120" alpha="0"/>
    </view>
    <outlet key="logoImage" target="splash.logo"/>
  </scene>
  <scene id="home" controller="HomeViewController">
    <view id="home.root" frame="0 0 390 844" backgroundColor="white">
      <imageView id="home.closeMark" frame="330 50 44 44" accessibilityIdentifier="home.close"/>
    </view>
    <outlet key="closeMark" target="home.closeMark"/>
  </scene>
</storyboard>)";

class Splash : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The SDK's bundle is found beside the test before the app's bundle moves elsewhere.
    ASSERT_TRUE(sdkBundle());
    // Static so the folder, and the main bundle pointing at it, last for every test in the suite
    // rather than ending with this function.
    static const kd_test::TemporaryFolder folder;
    folder.write("Main.storyboard", kAppStoryboard);
    platform::foundation::Bundle::setMain(folder.path());
  }

  // A splash screen from the app's storyboard, loaded as the window's root.
  std::shared_ptr<ViewController> load() {
    // Looks up scene "splash" in the storyboard named Main, found in the main bundle set for the
    // suite.
    auto splash = std::dynamic_pointer_cast<ViewController>(
        platform::ui::storyboard::Storyboard("Main").instantiateViewController("splash"));
    EXPECT_TRUE(splash);
    // Only a splash of the expected type becomes the root; otherwise null goes back for the
    // caller's ASSERT.
    if (splash)
      shell.window()->setRootViewController(splash);
    return splash;
  }
  // The navigation controller the splash has presented, or null when nothing or something else is
  // presented.
  std::shared_ptr<platform::ui::NavigationController> presented(
      const std::shared_ptr<ViewController>& splash) {
    return std::dynamic_pointer_cast<platform::ui::NavigationController>(
        splash->presentedViewController());
  }

  platform::shell::HeadlessShell shell;
};

TEST_F(Splash, FadesTheLogoInAndOpensTheSelectionScreenOnceThreeAndAHalfSecondsLater) {
  const auto splash = load();
  ASSERT_TRUE(splash);
  // Right after loading the logo's alpha is already 1, though the storyboard starts it at 0.
  EXPECT_EQ(splash->logoImage.lock()->alpha(), 1);
  // At 3.45 seconds nothing is presented; 0.1 more brings time to 3.55, past the three and a half
  // second delay.
  shell.advance(Duration(3.45));
  EXPECT_FALSE(splash->presentedViewController());
  shell.advance(Duration(0.1));
  const auto navigation = presented(splash);
  ASSERT_TRUE(navigation);
  // The presented controller is the platform's plain navigation controller, not the flow's own
  // subclass.
  EXPECT_FALSE(std::dynamic_pointer_cast<NavigationController>(navigation));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(navigation->hidesBarsOnTap());
  EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::fullScreen);
  EXPECT_TRUE(std::dynamic_pointer_cast<HomeViewController>(navigation->topViewController()));
  // Ten more seconds present nothing new and push nothing: the selection screen opens once.
  shell.advance(Duration(10));
  EXPECT_EQ(presented(splash), navigation);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(Splash, ASplashRemovedBeforeTheDelayPresentsNothing) {
  // Held weakly so the test can see that replacing the window's root releases the splash while its
  // delayed presentation is still pending.
  std::weak_ptr<ViewController> gone;
  {
    const auto splash = load();
    ASSERT_TRUE(splash);
    gone = splash;
    shell.advance(Duration(1));
    shell.window()->setRootViewController(platform::ui::ViewController::make());
  }
  shell.advance(Duration(0.1));
  EXPECT_TRUE(gone.expired());
  shell.advance(Duration(5));
  // Well past the 3.5 second mark, the new root has still presented nothing.
  EXPECT_FALSE(shell.window()->rootViewController()->presentedViewController());
}

TEST_F(Splash, TheSelectionScreenHasNoCallbackAndItsCloseLeavesTheSplash) {
  const auto splash = load();
  ASSERT_TRUE(splash);
  shell.advance(Duration(4));
  const auto navigation = presented(splash);
  ASSERT_TRUE(navigation);
  const auto home = std::dynamic_pointer_cast<HomeViewController>(navigation->topViewController());
  ASSERT_TRUE(home);
  // Screens reached from the app's splash carry no callback.
  EXPECT_FALSE(home->callBack);
  // Called directly with a null sender to move on to the capture screen.
  home->StartScanning(nullptr);
  shell.advance(Duration(1));
  const auto capture =
      std::dynamic_pointer_cast<CaptureViewController>(navigation->topViewController());
  ASSERT_TRUE(capture);
  EXPECT_FALSE(capture->callBack);
  // Back to the selection screen; tapping its close mark by accessibility id must dismiss the
  // whole presented stack and leave the splash as the bare root.
  navigation->popViewController(false);
  shell.advance(Duration(1));
  ASSERT_TRUE(shell.tap("home.close"));
  shell.advance(Duration(1));
  EXPECT_FALSE(splash->presentedViewController());
  EXPECT_EQ(shell.window()->rootViewController(), splash);
}

// Run in a process of its own, as CTest runs every test: nothing of the SDK was called before
// the app's storyboard makes the splash screen, which is all such an app does.
TEST(SplashFromTheAppsStoryboard, IsMadeWithoutAnyEarlierCallIntoTheSdk) {
  // Saved so the main bundle can be put back when the test ends; this plain TEST does not run the
  // suite setup.
  const std::string bundleBefore = platform::foundation::Bundle::main()->bundlePath();
  const kd_test::TemporaryFolder folder;
  folder.write("Main.storyboard", kAppStoryboard);
  platform::foundation::Bundle::setMain(folder.path());
  // Captures console output from here on; making the splash must write nothing.
  platform::foundation::ConsoleCapture console;
  const auto splash = std::dynamic_pointer_cast<ViewController>(
      platform::ui::storyboard::Storyboard("Main").instantiateViewController("splash"));
  EXPECT_EQ(console.lines(), std::vector<std::string>{});
  ASSERT_TRUE(splash);
  // The storyboard's outlet connected the logo image view.
  EXPECT_TRUE(splash->logoImage.lock());
  platform::foundation::Bundle::setMain(bundleBefore);
}

}  // namespace
}  // namespace kandorell
