/*
 * Covers what starting the flow does. It checks the KD constructor's effect on the shared merchant
 * id and appearance, where the container is presented from and how it is configured, how the
 * greeting's callback reaches the one given to KD, and that closing the greeting only dismisses
 * it.
 */
#include <gtest/gtest.h>

#include "core/Configuration.h"
#include "dropdown/KeyboardListener.h"
#include "flow/KD.h"
#include "platform/ui/NavigationController.h"
#include "tests/flow/FlowFixture.h"

namespace kandorell {
namespace {

using platform::gfx::Color;
using platform::ui::ViewController;

Appearance sampleAppearance() {
  return Appearance(std::nullopt, "Go", Color::whiteColor(), "Ann", Color::rgb8(200, 30, 90));
}

class StartUp : public testing::FlowFixture {};

TEST_F(StartUp, TheInitializerSetsTheMerchantThenTheAppearanceAndAnAbsentOneClearsIt) {
  // Each constructor overwrites the shared settings, so the second one, which has no appearance,
  // leaves none set.
  KD first("merchant-1", sampleAppearance(), nullptr);
  EXPECT_EQ(currentMerchantId(), "merchant-1");
  ASSERT_TRUE(currentAppearance());
  EXPECT_EQ(currentAppearance()->userName, "Ann");
  KD second("merchant-2", std::nullopt, nullptr);
  EXPECT_EQ(currentMerchantId(), "merchant-2");
  EXPECT_FALSE(currentAppearance());
}

TEST_F(StartUp, PresentsFromTheHostsNavigationControllerOrTheHostItself) {
  KD kd("m", std::nullopt, [this](auto) { ++calls; });

  host = ViewController::make();
  const auto hostNavigation = platform::ui::NavigationController::make(host);
  show(hostNavigation);
  kd.startKD(host);
  settle();
  // With the host inside a navigation controller, the container is presented from that controller,
  // and the host reports the same presented controller.
  EXPECT_EQ(host->presentedViewController(), container(hostNavigation));
  const auto navigation = container(hostNavigation);
  ASSERT_TRUE(navigation);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::fullScreen);
  EXPECT_EQ(navigation->supportedInterfaceOrientations().rawValue,
            platform::ui::InterfaceOrientationMask::portrait);
  EXPECT_FALSE(navigation->shouldAutorotate());
  const auto entry = greeting(hostNavigation);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->context, nullptr);
  ASSERT_TRUE(entry->callBack);
  // The greeting's callback forwards to the one given to KD, which counts exactly one call.
  entry->callBack(std::nullopt);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(keyboardListenerShared()->isListening);

  hostNavigation->dismiss(false);
  settle();
  const auto plain = ViewController::make();
  show(plain);
  // The same KD starts again, this time from a host with no navigation controller, so it presents
  // from the host itself.
  kd.startKD(plain);
  settle();
  EXPECT_TRUE(greeting(plain));
  EXPECT_TRUE(keyboardListenerShared()->isListening);
}

TEST_F(StartUp, CloseUnderKDOnlyDismisses) {
  const auto entry = startCounting();
  ASSERT_TRUE(entry);
  entry->perform("closeEntry");
  settle();
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace kandorell
