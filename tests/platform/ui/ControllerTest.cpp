/*
 * Checks view-controller life cycles: lazy view loading, presenting and dismissing, navigation
 * pushes and pops, alerts, and bar hiding. Each LoggingController appends "name.event" to a log
 * the fixture shares. take() returns the log and clears it, and settle() runs the main loop for 1
 * s so animated transitions finish. An animated transition logs its will-events at once, and its
 * did-events and completions only after settling.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Console.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using dispatch::RunLoop;

// Records its life-cycle calls into a shared log under its name.
class LoggingController : public ViewController {
 public:
  LoggingController(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : name_(std::move(name)), log_(std::move(log)) {}
  void viewDidLoad() override { add("didLoad"); }
  void viewWillAppear(bool) override { add("willAppear"); }
  void viewDidAppear(bool) override { add("didAppear"); }
  void viewWillDisappear(bool) override { add("willDisappear"); }
  void viewDidDisappear(bool) override { add("didDisappear"); }

 private:
  void add(const std::string& what) { log_->push_back(name_ + "." + what); }
  std::string name_;
  std::shared_ptr<std::vector<std::string>> log_;
};

class Controllers : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<Window> window = testing::makeKeyWindow();

  std::shared_ptr<LoggingController> make(std::string name) {
    return std::make_shared<LoggingController>(std::move(name), log);
  }
  // std::exchange returns the entries so far and leaves the log empty for the next step.
  Log take() { return std::exchange(*log, {}); }
  void settle() { RunLoop::main().runFor(dispatch::Duration(1)); }
};

TEST_F(Controllers, ViewLoadsLazilyOnce) {
  auto controller = make("a");
  EXPECT_FALSE(controller->isViewLoaded());
  auto view = controller->view();
  EXPECT_EQ(controller->view(), view);
  // A freshly loaded view starts with the main screen's bounds as its frame.
  EXPECT_EQ(view->frame(), Screen::main().bounds());
  EXPECT_EQ(take(), Log{"a.didLoad"});
}

TEST_F(Controllers, PushAndPopRunAppearancesInOrderAndReleasePopped) {
  auto host = make("host");
  window->setRootViewController(host);
  auto root = make("root");
  auto navigation = NavigationController::make(root);
  // Clears whatever setting up logged, so the next check sees only the presentation's events.
  take();
  int presented = 0;
  host->present(navigation, true, [&] { ++presented; });
  // The presented stack's root loads and begins to appear before the host begins to disappear; the
  // completion waits for the animation.
  EXPECT_EQ(take(), (Log{"root.didLoad", "root.willAppear", "host.willDisappear"}));
  EXPECT_EQ(presented, 0);
  settle();
  EXPECT_EQ(take(), (Log{"root.didAppear", "host.didDisappear"}));
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(host->presentedViewController(), navigation);
  EXPECT_EQ(root->navigationController(), navigation);
  EXPECT_EQ(navigation->viewIfLoaded()->window(), window);

  std::weak_ptr<LoggingController> weakSecond;
  {
    auto second = make("second");
    weakSecond = second;
    navigation->pushViewController(second, true);
    // The pushed controller loads before either will-event is sent.
    EXPECT_EQ(take(), (Log{"second.didLoad", "root.willDisappear", "second.willAppear"}));
    settle();
    EXPECT_EQ(take(), (Log{"root.didDisappear", "second.didAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->popViewController(true), second);
  }
  EXPECT_EQ(take(), (Log{"second.willDisappear", "root.willAppear"}));
  settle();
  EXPECT_EQ(take(), (Log{"second.didDisappear", "root.didAppear"}));
  // The popped controller is released once its pop has settled, since the test's own reference
  // ended with the block.
  EXPECT_TRUE(weakSecond.expired());
  // The root cannot be popped, and nullptr signals that nothing was popped.
  EXPECT_EQ(navigation->popViewController(true), nullptr);  // the root stays
}

TEST_F(Controllers, PopToAControllerPopsEverythingAboveIt) {
  auto home = make("home");
  auto navigation = NavigationController::make(home);
  window->setRootViewController(navigation);
  navigation->pushViewController(make("capture"), false);
  navigation->pushViewController(make("result"), false);
  settle();
  take();
  // Both controllers above home are returned, but only result, the one showing, gets disappearance
  // calls; capture gets none.
  auto popped = navigation->popToViewController(home, true);
  ASSERT_EQ(popped.size(), 2u);
  settle();
  EXPECT_EQ(take(), (Log{"result.willDisappear", "home.willAppear", "result.didDisappear",
                         "home.didAppear"}));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // A controller that is not on the stack pops nothing, and a controller in no stack has no
  // navigation controller.
  EXPECT_TRUE(navigation->popToViewController(make("stranger"), true).empty());
  EXPECT_EQ(make("alone")->navigationController(), nullptr);
}

TEST_F(Controllers, PopDuringAPushLeavesTheRootShowing) {
  auto root = make("root");
  auto navigation = NavigationController::make(root);
  window->setRootViewController(navigation);
  auto second = make("second");
  navigation->pushViewController(second, true);
  EXPECT_EQ(navigation->popViewController(true), second);
  navigation->pushViewController(second, true);  // before the pop has ended
  EXPECT_EQ(navigation->popViewController(true), second);
  // After settling only the root remains, shown and in the window, and second is detached from
  // both the view tree and its parent.
  settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(root->view()->window(), window);
  EXPECT_EQ(second->view()->superview(), nullptr);
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_TRUE(root->isAppeared());
  EXPECT_FALSE(second->isAppeared());
}

TEST_F(Controllers, PresentingIsRefusedWhileBusyOrOffscreen) {
  // Captures console lines, where the refused presentations are reported.
  foundation::ConsoleCapture console;
  auto host = make("host");
  window->setRootViewController(host);
  auto first = make("first");
  host->present(first, false);
  host->present(make("second"), false);
  // A controller whose view is in no window cannot present; this is the second reported refusal.
  make("offscreen")->present(make("third"), false);
  settle();
  const auto lines = console.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("which is already presenting"), std::string::npos);
  EXPECT_NE(lines[1].find("whose view is not in the window hierarchy!"), std::string::npos);
  // The refused calls leave the first presentation in place.
  EXPECT_EQ(host->presentedViewController(), first);
}

TEST_F(Controllers, DismissFromInsideAContainerRemovesTheWholeContainer) {
  auto host = make("host");
  window->setRootViewController(host);
  auto inner = make("inner");
  auto navigation = NavigationController::make(make("root"));
  host->present(navigation, false);
  settle();
  navigation->pushViewController(inner, false);
  settle();
  take();
  bool completed = false;
  // Dismissing from a controller inside the presented navigation stack takes down the whole stack,
  // so the host reappears. The navigation root, hidden under inner, gets no calls.
  inner->dismiss(true, [&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_EQ(take(), (Log{"inner.willDisappear", "host.willAppear"}));
  settle();
  EXPECT_TRUE(completed);
  EXPECT_EQ(take(), (Log{"inner.didDisappear", "host.didAppear"}));
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(navigation->viewIfLoaded()->window(), nullptr);
  EXPECT_EQ(host->view()->window(), window);
}

TEST_F(Controllers, AlertActionDismissesThenRunsItsHandlerOnceWithoutTouchingThePresenter) {
  auto host = make("host");
  window->setRootViewController(host);
  take();
  auto alert = AlertController::make("Message", "Not recognized");
  int handled = 0;
  std::shared_ptr<AlertAction> received;
  alert->addAction(AlertAction::make("Okay", AlertAction::Style::defaultStyle,
                                     [&](const std::shared_ptr<AlertAction>& action) {
                                       ++handled;
                                       received = action;
                                       EXPECT_EQ(host->presentedViewController(), nullptr);
                                     }));
  host->present(alert, true);
  settle();
  std::shared_ptr<Button> okay;
  // The button sits two levels below the alert's view; the last Button found is the one taken.
  for (const auto& box : alert->view()->subviews()) {
    for (const auto& sub : box->subviews()) {
      if (auto button = std::dynamic_pointer_cast<Button>(sub))
        okay = button;
    }
  }
  ASSERT_TRUE(okay);
  EXPECT_EQ(okay->currentTitle(), "Okay");
  // Converting to nullptr gives the point in window coordinates for the tap.
  const gfx::Point centre =
      okay->convert(gfx::Point{okay->bounds().midX(), okay->bounds().midY()}, nullptr);
  Application::shared().tap(centre);
  // A second tap during the dismissal must not run the handler again.
  Application::shared().tap(centre);
  EXPECT_EQ(handled, 0);
  settle();
  // The handler runs once, after the dismissal, with the alert's own action, when the host no
  // longer presents anything.
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(received, alert->actions()[0]);
  // Presenting and dismissing the alert send no appearance calls to the host.
  EXPECT_TRUE(take().empty());
}

TEST_F(Controllers, PresentingFromInsideAContainerGoesThroughTheContainer) {
  auto host = make("host");
  window->setRootViewController(host);
  auto root = make("root");
  auto navigation = NavigationController::make(root);
  host->present(navigation, false);
  settle();
  take();
  auto alert = AlertController::make("Message", std::nullopt);
  // Presenting from a controller inside the navigation stack goes through the stack. The
  // navigation controller presents the alert, and root reports it through its container.
  root->present(alert, true);
  EXPECT_EQ(navigation->presentedViewController(), alert);
  EXPECT_EQ(root->presentedViewController(), alert);
  EXPECT_EQ(alert->presentingViewController(), navigation);
  settle();
  root->dismiss(true);  // dismisses what the container presents, not the container
  settle();
  EXPECT_EQ(navigation->presentedViewController(), nullptr);
  EXPECT_EQ(host->presentedViewController(), navigation);
  // Neither presenting nor dismissing the alert produced any appearance calls.
  EXPECT_TRUE(take().empty());
}

TEST_F(Controllers, HidesBarsOnTapTogglesTheNavigationBar) {
  auto navigation = NavigationController::make(make("root"));
  navigation->setNavigationBarHidden(true, false);
  navigation->setToolbarHidden(true, false);
  navigation->setHidesBarsOnTap(true);
  window->setRootViewController(navigation);
  EXPECT_TRUE(navigation->navigationBar()->isHidden());
  // A tap in the content shows the hidden navigation bar, but the toolbar stays hidden.
  Application::shared().tap({200, 400});
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(navigation->navigationBar()->isHidden());
  EXPECT_TRUE(navigation->isToolbarHidden());
}

}  // namespace
}  // namespace platform::ui
