/*
 * Drives the flow through a desktop window and real mouse input instead of direct calls. The
 * shell's window and the input helper are tied together by the same title. The button's place is
 * converted to window coordinates and clicked, and the test then checks the navigation stack that
 * the click left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/KD.h"
#include "flow/NavigationController.h"
#include "flow/entry/EntryViewController.h"
#include "flow/home/HomeViewController.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/shell/DesktopShell.h"
#include "platform/ui/Screen.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowInput.h"
#include "tests/support/WindowLibraryAllocations.h"

namespace kandorell {
namespace {

using platform::dispatch::Duration;
using platform::dispatch::RunLoop;

// The flow in a real window on an X display (a virtual one when none is set): the greeting
// screen's button, clicked with the mouse through the X server, opens the selection screen.
TEST(GreetingInAWindow, ItsButtonClickedWithTheMouseOpensTheSelectionScreen) {
  const kd_test::WindowLibraryAllocations unchecked;
  // The display check reports a problem as text; only an empty result lets the test go on.
  ASSERT_EQ(kd_test::ensureDisplay(), "");
  platform::ui::Screen::main().setSize({390, 844});
  RunLoop::main().runUntilIdle();
  std::string error;
  auto shell = platform::shell::DesktopShell::open("Kandorell greeting test", &error);
  ASSERT_TRUE(shell) << error;
  // The input helper finds the window by the title given to the shell, so the two strings must
  // stay equal.
  kd_test::WindowInput input("Kandorell greeting test");
  ASSERT_EQ(input.error(), "");

  const auto host = platform::ui::ViewController::make();
  shell->window()->setRootViewController(host);
  KD("m", std::nullopt, nullptr).startKD(host);
  RunLoop::main().runFor(Duration(1));
  // The shell runs one frame before the button's place is read and another after the click; each
  // must succeed.
  ASSERT_TRUE(shell->frame());
  const auto navigation =
      std::dynamic_pointer_cast<NavigationController>(host->presentedViewController());
  ASSERT_TRUE(navigation);
  const auto greeting =
      std::dynamic_pointer_cast<EntryViewController>(navigation->topViewController());
  ASSERT_TRUE(greeting);
  const auto button = greeting->proceedButton.lock();
  ASSERT_TRUE(button);

  // A null target converts to window coordinates, and the centre is rounded to whole pixels for
  // the click.
  const auto inWindow = button->convert(button->bounds(), nullptr);
  ASSERT_TRUE(input.click(static_cast<int>(std::lround(inWindow.midX())),
                          static_cast<int>(std::lround(inWindow.midY()))));
  ASSERT_TRUE(shell->frame());
  RunLoop::main().runFor(Duration(1));
  EXPECT_TRUE(std::dynamic_pointer_cast<HomeViewController>(navigation->topViewController()));
  // The selection screen is pushed on top of the greeting rather than replacing it, so the stack
  // holds two controllers.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);

  host->dismiss(false);
  RunLoop::main().runFor(Duration(1));
}

}  // namespace
}  // namespace kandorell
