/*
 * Checks three controls through their public setters and getters: a button's titles and colours
 * for each state, an activity indicator's visibility and rotation over run-loop time, and a
 * segmented control's index bounds. Each test builds its own control, though the spinner test
 * advances the shared main run loop.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"

namespace platform::ui {
namespace {

TEST(ButtonTest, TitlesAndColoursFallBackToTheNormalStateAndTheTint) {
  auto button = Button::make();
  EXPECT_EQ(button->currentTitle(), std::nullopt);
  button->setTitle("Proceed", ControlState::normal);
  button->setTitle("Holding", ControlState::highlighted);
  // No title is set for the selected state, so the test expects lookup to fall back to the
  // normal-state title.
  EXPECT_EQ(button->title(ControlState::selected), "Proceed");
  EXPECT_EQ(button->currentTitleColor(), gfx::Color::systemBlue());
  button->setTintColor(gfx::Color::systemRed());
  EXPECT_EQ(button->titleLabel()->textColor(), gfx::Color::systemRed());
  // Highlighting switches the label to the highlighted title set above.
  button->setHighlighted(true);
  EXPECT_EQ(button->titleLabel()->text(), "Holding");
  button->setTitleColor(gfx::Color::whiteColor(), ControlState::normal);
  // Only the normal state has a title colour, and the highlighted label is expected to use it in
  // place of the red tint.
  EXPECT_EQ(button->titleLabel()->textColor(), gfx::Color::whiteColor());
  button->setHighlighted(false);
  EXPECT_EQ(button->accessibilityLabel(), "Proceed");
}

TEST(ActivityIndicatorTest, SpinsWhileAnimatingAndHidesWhenStopped) {
  auto spinner = ActivityIndicatorView::make();
  EXPECT_EQ(spinner->frame().size, (gfx::Size{20, 20}));
  EXPECT_TRUE(spinner->isHidden());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  auto& loop = dispatch::RunLoop::main();
  const double before = spinner->rotation(loop.now());
  // Advancing the loop by 0.3 s must change the angle, which ties the rotation to loop time.
  loop.runFor(dispatch::Duration(0.3));
  EXPECT_NE(spinner->rotation(loop.now()), before);
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
}

TEST(SegmentedControlTest, SelectsOnlyExistingSegments) {
  auto control = SegmentedControl::make({"Front", "Back"});
  EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
  control->setSelectedSegmentIndex(1);
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
  // An index past the two segments clears the selection rather than keeping index 1.
  control->setSelectedSegmentIndex(5);
  EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

}  // namespace
}  // namespace platform::ui
