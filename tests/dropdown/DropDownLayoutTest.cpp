/*
 * Checks where a drop-down list lands in the fixture's 375 by 800 window, and how the constraint
 * pass applies that placement. The early tests call computeLayout directly with different anchors,
 * directions, offsets, widths, keyboard frames and window-bottom offsets. The later tests go
 * through show and layoutIfNeeded to check that the container's frame, scrolling and hiding follow
 * the same numbers. The expected values assume 44-point rows and a 20-point margin at the window's
 * top and bottom, so a list of n rows is 44n tall. The last two tests cover the front-window
 * lookup and the visual-format helper that applies one format to both axes.
 */
#include <gtest/gtest.h>

#include "dropdown/AddConstraintsHV.h"
#include "dropdown/DropDown.h"
#include "dropdown/FrontWindow.h"
#include "platform/ui/BarButtonItem.h"
#include "tests/dropdown/DropDownFixture.h"

namespace kandorell {
namespace {

using platform::gfx::Point;
using platform::gfx::Rect;
using Direction = DropDown::Direction;

using DropDownLayout = testing::DropDownFixture;

// Placements in the 375 by 800 window, computed as the constraint pass does.
TEST_F(DropDownLayout, BelowOrAboveTheAnchorWithinTheWindow) {
  // Each case gets a fresh list; expected holds x, y, width, offscreenHeight, visibleHeight and
  // canBeDisplayed, read in the order the checks below compare them.
  struct Case {
    const char* name;
    std::optional<Rect> anchor;  // absent: no anchor
    Direction direction;
    int rows;
    // In "offsets move it" the anchor at x 40 and y 100 with a bottom offset of 5 and 10 gives x
    // 45, y 110 and a width of 200 - 5 = 195.
    Point topOffset, bottomOffset;
    // An explicit width still cannot pass the window: a 100-wide list under an anchor at x 300
    // would end at 400, so it moves to 275, and a width of 400 is held at 375 from x 0.
    std::optional<double> width;
    ListLayout expected;
  };
  // Below, the list starts at the anchor's y plus bottomOffset.y and may reach 780; 20 rows (880)
  // from 140 end at 1020, so 240 is cut and 640 shows. Under the anchor at 200, below would cut
  // 200 + 880 - 780 = 300; that beats the 100 cut above, so the list goes above, while with
  // topOffset 360 both sides cut 300 and the tie keeps it below. Without an anchor it is centred:
  // (375 - 200) / 2 = 87.5 and (800 - 176) / 2 = 312.
  const std::vector<Case> cases{
      {"fits below",
       Rect(0, 100, 375, 40),
       Direction::any,
       10,
       {},
       {0, 40},
       {},
       {0, 140, 375, 0, 440, true}},
      {"cut by the window's bottom",
       Rect(0, 100, 375, 40),
       Direction::any,
       20,
       {},
       {0, 40},
       {},
       {0, 140, 375, 240, 640, true}},
      {"less cut above",
       Rect(0, 200, 375, 40),
       Direction::any,
       20,
       {0, 560},
       {},
       {},
       {0, 20, 375, 100, 780, true}},
      {"a tie stays below",
       Rect(0, 200, 375, 40),
       Direction::any,
       20,
       {0, 360},
       {},
       {},
       {0, 200, 375, 300, 580, true}},
      {"above, held at the top margin",
       Rect(0, 60, 375, 40),
       Direction::top,
       5,
       {},
       {},
       {},
       {0, 20, 375, 140, 80, true}},
      {"below on request",
       Rect(0, 200, 375, 40),
       Direction::bottom,
       20,
       {0, 560},
       {},
       {},
       {0, 200, 375, 300, 580, true}},
      {"centred without an anchor",
       std::nullopt,
       Direction::top,
       4,
       {},
       {},
       200,
       {87.5, 312, 200, 0, 176, true}},
      {"moved left at the right edge",
       Rect(300, 100, 50, 40),
       Direction::any,
       2,
       {},
       {},
       100,
       {275, 100, 100, 0, 88, true}},
      {"as wide as the window at most",
       Rect(10, 100, 50, 40),
       Direction::any,
       2,
       {},
       {},
       400,
       {0, 100, 375, 0, 88, true}},
      {"offsets move it",
       Rect(40, 100, 200, 40),
       Direction::bottom,
       2,
       {},
       {5, 10},
       {},
       {45, 110, 195, 0, 88, true}},
      {"less than a row",
       Rect(0, 736.1, 375, 40),
       Direction::bottom,
       1,
       {},
       {},
       {},
       {0, 736.1, 375, 0.1, 43.9, false}},
      {"no rows",
       Rect(0, 100, 375, 40),
       Direction::any,
       0,
       {},
       {},
       100,
       {0, 100, 100, 0, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list per case, so no setting from an earlier case carries over.
    const auto list = makeList(rows(c.rows));
    std::shared_ptr<platform::ui::View> anchor;
    if (c.anchor) {
      anchor = addAnchor(*c.anchor);
      list->setAnchorView(anchor);
    }
    list->setDirection(c.direction);
    list->setTopOffset(c.topOffset);
    list->setBottomOffset(c.bottomOffset);
    list->setWidth(c.width);
    const ListLayout layout = list->computeLayout();
    EXPECT_DOUBLE_EQ(layout.x, c.expected.x);
    EXPECT_DOUBLE_EQ(layout.y, c.expected.y);
    EXPECT_DOUBLE_EQ(layout.width, c.expected.width);
    EXPECT_NEAR(layout.offscreenHeight, c.expected.offscreenHeight, 1e-9);
    EXPECT_NEAR(layout.visibleHeight, c.expected.visibleHeight, 1e-9);
    EXPECT_EQ(layout.canBeDisplayed, c.expected.canBeDisplayed);
    // The anchor leaves the window so views do not pile up across the cases.
    if (anchor)
      anchor->removeFromSuperview();
  }
}

TEST_F(DropDownLayout, ClearOfTheKeyboardAndTheWindowsBottomOffset) {
  const auto anchor = addAnchor({0, 100, 375, 40});
  const auto list = makeList(rows(10));
  list->setAnchorView(anchor);
  list->setBottomOffset({0, 40});  // bottom at 580
  postKeyboard(platform::foundation::UIKeyboardWillShowNotification, {0, 500, 375, 300});
  // The keyboard's top at 500 less the 20-point margin gives a limit of 480; 10 rows from 140 end
  // at 580, so 100 is cut.
  EXPECT_DOUBLE_EQ(list->computeLayout().offscreenHeight, 580 - 480);
  postKeyboard(platform::foundation::UIKeyboardWillHideNotification, {0, 800, 375, 300});
  EXPECT_DOUBLE_EQ(list->computeLayout().offscreenHeight, 0);
  list->setOffsetFromWindowBottom(250);  // the limit is 800 - 20 - 250
  EXPECT_DOUBLE_EQ(list->computeLayout().offscreenHeight, 580 - 530);

  // A keyboard without an end frame counts as covering everything below the anchor.
  list->setOffsetFromWindowBottom(0);
  // Forced below, the list has no way out above the anchor; a will-show post with no end frame
  // then leaves it no room at all.
  list->setDirection(Direction::bottom);
  platform::foundation::NotificationCenter::defaultCenter().post(
      platform::foundation::UIKeyboardWillShowNotification);
  EXPECT_FALSE(list->computeLayout().canBeDisplayed);
}

TEST_F(DropDownLayout, WidthFitsTheWidestRowUnlessSet) {
  const auto anchor = addAnchor({10, 100, 60, 40});
  const auto list = makeList({"A", "A much longer row than the anchor"});
  list->setAnchorView(anchor);
  // fittingWidth measures the widest row's text; the long row needs more than 150 points but less
  // than the window.
  const double fitting = list->fittingWidth();
  EXPECT_GT(fitting, 150);
  EXPECT_LT(fitting, 375);
  // Wider than the 60-point anchor, the fitted width is used as is.
  EXPECT_DOUBLE_EQ(list->computeLayout().width, fitting);
  list->setDataSource({"A"});
  // With only "A" the fitted width drops under the anchor's, so the anchor's 60 is used instead.
  EXPECT_LT(list->fittingWidth(), 60);
  EXPECT_DOUBLE_EQ(list->computeLayout().width, 60);  // the anchor's width
  // An explicit width overrides both, even when it is narrower than the anchor.
  list->setWidth(30);
  EXPECT_DOUBLE_EQ(list->computeLayout().width, 30);
  list->setDataSource({});
  // With no rows there is nothing to measure, so the fitting width is 0.
  EXPECT_EQ(list->fittingWidth(), 0);
}

TEST_F(DropDownLayout, TheAnchorIsHeldWeakly) {
  auto anchor = addAnchor({20, 100, 300, 40});
  const auto list = makeList(rows(4));
  list->setAnchorView(anchor);
  EXPECT_DOUBLE_EQ(list->computeLayout().x, 20);
  // Dropping the window's and the test's references leaves the list's weak pointer with nothing.
  anchor->removeFromSuperview();
  anchor.reset();
  EXPECT_FALSE(list->anchorView());
  list->setWidth(100);
  EXPECT_DOUBLE_EQ(list->computeLayout().x, 187.5 - 50);  // centred, as without an anchor
}

TEST_F(DropDownLayout, AnAnchorOutsideAnyTreeGivesOnlyItsWidth) {
  const auto loose = platform::ui::View::make({50, 50, 120, 40});
  const auto list = makeList(rows(4));
  list->setAnchorView(loose);
  // A view in no window gives no position, only its width of 120; below, the list is centred like
  // an unanchored one: x = 187.5 - 60 and y = (800 - 176) / 2 = 312.
  const ListLayout below = list->computeLayout();
  EXPECT_DOUBLE_EQ(below.width, 120);
  EXPECT_DOUBLE_EQ(below.x, 187.5 - 60);
  EXPECT_DOUBLE_EQ(below.y, 400 - 88);
  list->setDirection(Direction::top);
  const ListLayout above = list->computeLayout();
  EXPECT_DOUBLE_EQ(above.x, 0);
  EXPECT_DOUBLE_EQ(above.y, 20);  // 0 - 176, held at the margin
  // The reported cut is the 176-point height plus the 20-point margin.
  EXPECT_DOUBLE_EQ(above.offscreenHeight, 196);
}

TEST_F(DropDownLayout, ABarButtonOnTheRightLinesUpTheRightEdges) {
  const auto barView = addAnchor({300, 40, 60, 30});
  const auto item = platform::ui::BarButtonItem::make(barView);
  const auto list = makeList(rows(3));
  // A bar button item as anchor resolves to the item's view for placement.
  list->setAnchorView(item);
  list->setWidth(100);
  ASSERT_TRUE(list->anchorView().isBarButtonItem());
  EXPECT_EQ(list->anchorView().plainView(), barView);
  const ListLayout layout = list->computeLayout();
  // For an item near the right edge, the list sets its own bottomOffset to -40 in x, so a 100-wide
  // list starts at 300 + 60 - 100 = 260 and ends level with the item at 360.
  EXPECT_EQ(list->bottomOffset(), (Point{-40, 0}));
  EXPECT_DOUBLE_EQ(layout.x + layout.width, 360);

  // Without a view, the item anchors nothing.
  item->setView(nullptr);
  EXPECT_EQ(list->anchorView().plainView(), nullptr);
  // With no view to anchor to, the list still places itself and reports that it can be shown.
  EXPECT_TRUE(list->computeLayout().canBeDisplayed);
}

TEST_F(DropDownLayout, TheConstraintPassPlacesTheContainerAndScrollsWhenCut) {
  const auto anchor = addAnchor({0, 100, 375, 40});
  const auto list = makeList(rows(10));
  list->setAnchorView(anchor);
  list->setBottomOffset({0, 40});
  // show runs the constraint pass: the list and its dismissable view both cover the whole window,
  // and the rows sit in a container inside them.
  ASSERT_TRUE(list->show().canBeDisplayed);
  EXPECT_TRUE(list->didSetupConstraints());
  EXPECT_EQ(list->superview(), window);
  EXPECT_EQ(list->frame(), window->bounds());
  EXPECT_EQ(list->dismissableView()->frame(), window->bounds());
  // Lets the appear animation end so the frames read below are final.
  settle();
  // 10 rows of 44 from 140 end at 580, inside the 780 limit, so the table does not scroll.
  EXPECT_EQ(list->tableViewContainer()->frame(), Rect(0, 140, 375, 440));
  EXPECT_EQ(list->tableView()->frame(), Rect(0, 0, 375, 440));
  EXPECT_FALSE(list->tableView()->isScrollEnabled());

  // 20 rows would end at 1020, so the container stops at 780 (640 tall) and scrolling turns on.
  list->setDataSource(rows(20));
  window->layoutIfNeeded();
  EXPECT_EQ(list->tableViewContainer()->frame(), Rect(0, 140, 375, 640));
  EXPECT_TRUE(list->tableView()->isScrollEnabled());
  // The scroll indicator shows only after the run loop has turned.
  runLoop().runUntilIdle();
  EXPECT_TRUE(list->tableView()->scrollIndicatorVisible());

  // A keyboard coming up shortens it on the next pass.
  postKeyboard(platform::foundation::UIKeyboardWillShowNotification, {0, 509, 375, 291});
  window->layoutIfNeeded();
  // The keyboard's top at 509 less 20 gives 489, and 489 - 140 = 349.
  EXPECT_EQ(list->tableViewContainer()->frame(), Rect(0, 140, 375, 349));
  postKeyboard(platform::foundation::UIKeyboardWillHideNotification, {0, 800, 375, 291});
  window->layoutIfNeeded();
  EXPECT_EQ(list->tableViewContainer()->frame(), Rect(0, 140, 375, 640));

  // Fewer rows while the keyboard is up (type-ahead) shrink it to the rows.
  postKeyboard(platform::foundation::UIKeyboardWillShowNotification, {0, 509, 375, 291});
  window->layoutIfNeeded();
  // 2 rows need 88, less than the 349 left above the keyboard, so the container shrinks to the
  // rows and scrolling turns off again.
  list->setDataSource(rows(2));
  settle();
  EXPECT_EQ(list->tableViewContainer()->frame(), Rect(0, 140, 375, 88));
  EXPECT_FALSE(list->tableView()->isScrollEnabled());
}

TEST_F(DropDownLayout, APassThatFindsNoRoomHidesTheList) {
  const auto anchor = addAnchor({0, 100, 375, 40});
  const auto list = makeList(rows(3));
  list->setAnchorView(anchor);
  ASSERT_TRUE(list->show().canBeDisplayed);
  settle();
  // An empty data source leaves no visible height, so the next layout pass hides the list, takes
  // it out of the window and clears the visible list.
  list->setDataSource({});
  window->layoutIfNeeded();
  settle();
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(list->superview(), nullptr);
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);
}

TEST_F(DropDownLayout, TheFrontWindowIsTheKeyWindowOrTheFirstNormalOne) {
  // The fixture made its window key, so that window is the front one.
  EXPECT_EQ(frontWindow(), window);
  const auto other = platform::ui::Window::make();
  other->makeKeyAndVisible();
  EXPECT_EQ(frontWindow(), other);
  // Makes the fixture's window key again before teardown.
  window->makeKey();
}

TEST_F(DropDownLayout, VisualFormatsGoBothWays) {
  const auto parent = platform::ui::View::make({0, 0, 100, 50});
  const auto child = platform::ui::View::make();
  parent->addSubview(child);
  child->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The one format is applied to both axes, giving two edge constraints on each, four in all, and
  // the child fills 100 by 50.
  addConstraintsHV(*parent, "|[child]|", platform::ui::layout::LayoutFormatOptions::none, nullptr,
                   {{"child", child}});
  EXPECT_EQ(parent->constraints().size(), 4u);
  parent->layoutIfNeeded();
  EXPECT_EQ(child->frame(), Rect(0, 0, 100, 50));
  // A format that names a view missing from the map adds no constraints.
  addConstraintsHV(*parent, "|[missing]|", platform::ui::layout::LayoutFormatOptions::none, nullptr,
                   {});
  EXPECT_EQ(parent->constraints().size(), 4u);
}

}  // namespace
}  // namespace kandorell
