/*
 * Tests the view, alert and text-field helpers on their own. anchorEdges adds a constraint only
 * for each edge or size it is given, using the paddings as insets, and anchorCenter centres a
 * view; layout on a 200 by 100 parent checks the resulting frames. removeWithSubviews is checked
 * with and without a superview, and the message alerts run inside a headless shell whose clock
 * must be advanced for presentation and dismissal. The registered text-field and controller
 * actions are reached by selector name.
 */
#include <gtest/gtest.h>

#include "flow/extensions/TextFieldExtension.h"
#include "flow/extensions/ViewControllerExtension.h"
#include "flow/extensions/ViewExtension.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TextField.h"

namespace kandorell {
namespace {

using platform::ui::View;

TEST(ViewExtension, AnchorEdgesAddsOnlyWhatIsGivenAndInsetsByThePaddings) {
  const auto parent = View::make({{0, 0}, {200, 100}});
  const auto child = View::make();
  parent->addSubview(child);
  // Only top and leading are given, so exactly two constraints land on the parent, and the child
  // stops translating its autoresizing mask.
  ViewExtension::anchorEdges(*child, parent->topAnchor(), std::nullopt, parent->leadingAnchor(),
                             std::nullopt, 0, 0, 0, 0, std::nullopt, std::nullopt);
  EXPECT_FALSE(child->translatesAutoresizingMaskIntoConstraints());
  EXPECT_EQ(parent->constraints().size(), 2u);

  const auto inset = View::make();
  parent->addSubview(inset);
  // Top and bottom padded by 10 and the sides by 12 in a 200 by 100 parent leave origin 12, 10 and
  // size 176 by 80.
  ViewExtension::anchorEdges(*inset, parent->topAnchor(), parent->bottomAnchor(),
                             parent->leadingAnchor(), parent->trailingAnchor(), 10, 10, 12, 12,
                             std::nullopt, std::nullopt);
  const auto centred = View::make();
  parent->addSubview(centred);
  // Width 0 and height 20 with no edges, then centred: x is 100 minus half of 0 and y is 50 minus
  // 10, giving origin 100, 40.
  ViewExtension::anchorEdges(*centred, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0,
                             0, 0, 0.0, 20.0);
  ViewExtension::anchorCenter(*centred, parent->centerXAnchor(), parent->centerYAnchor());
  parent->layoutIfNeeded();
  EXPECT_EQ(inset->frame(), (platform::gfx::Rect{{12, 10}, {176, 80}}));
  EXPECT_EQ(centred->frame(), (platform::gfx::Rect{{100, 40}, {0, 20}}));
}

TEST(ViewExtension, RemoveWithSubviewsEmptiesTheViewAlsoWithoutASuperview) {
  const auto view = View::make();
  view->addSubview(View::make());
  view->addSubview(View::make());
  // Without a superview the call still removes every subview.
  ViewExtension::removeWithSubviews(*view);
  EXPECT_TRUE(view->subviews().empty());

  const auto parent = View::make();
  parent->addSubview(view);
  // Inside a parent, the view itself is also taken out of it.
  ViewExtension::removeWithSubviews(*view);
  EXPECT_TRUE(parent->subviews().empty());
}

TEST(ViewControllerExtension, TheAlertHasOneOkayActionWhoseClosureRunsOnceAfterTheTap) {
  platform::shell::HeadlessShell shell;
  const auto host = platform::ui::ViewController::make();
  shell.window()->setRootViewController(host);
  // The short advance lets the root controller appear before an alert is presented on it.
  shell.advance(platform::dispatch::Duration(0.1));
  int runs = 0;
  ViewControllerExtension::showMessageAlertThen(*host, "Not recognized",
                                                [&runs](const auto&) { ++runs; });
  shell.advance(platform::dispatch::Duration(1));
  const auto alert =
      std::dynamic_pointer_cast<platform::ui::AlertController>(host->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Message");
  EXPECT_EQ(alert->message(), "Not recognized");
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions()[0]->title(), "Okay");
  // The closure has not run while the alert is shown; it runs only after Okay is tapped and the
  // dismissal has run.
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(shell.tap("Okay"));
  shell.advance(platform::dispatch::Duration(1));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(host->presentedViewController(), nullptr);

  // The variant without a closure still dismisses on Okay.
  ViewControllerExtension::showMessageAlert(*host, "Plain");
  shell.advance(platform::dispatch::Duration(1));
  ASSERT_TRUE(shell.tap("Okay"));
  shell.advance(platform::dispatch::Duration(1));
  EXPECT_EQ(host->presentedViewController(), nullptr);
}

TEST(TextFieldExtension, DoneEndsEditingAndBtnTargetDoesNothing) {
  platform::shell::HeadlessShell shell;
  const auto field = platform::ui::TextField::make({{10, 10}, {200, 40}});
  shell.window()->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // Actions must be registered by selector name before perform can find them; doneButtonAction
  // resigns the first responder.
  TextFieldExtension::registerActions();
  EXPECT_TRUE(field->perform("doneButtonAction"));
  EXPECT_FALSE(field->isFirstResponder());

  ViewControllerExtension::registerActions();
  const auto controller = platform::ui::ViewController::make();
  // btnTarget is found and performed, with no effect the test can observe.
  EXPECT_TRUE(controller->perform("btnTarget"));
}

}  // namespace
}  // namespace kandorell
