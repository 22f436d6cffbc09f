/*
 * Drives shown drop-down lists through taps, touches and the escape gesture to check how they are
 * presented and how selection works. shownList puts a list of 44-point rows at y 140 under an
 * anchor, with a tap-counting view behind it from y 400. A row(i) point therefore hits a row, and
 * a tap at y 600 lands only on the background. The tests cover the fade in and out, one visible
 * list at a time through DropDown::VisibleDropDown, the order in which callbacks run, and how
 * single and multiple selection keep the table and the list's index set in step. They also cover
 * the three dismiss modes, the escape gesture, closures that replace themselves mid-call, and
 * showing with no window at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dropdown/DropDown.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/dropdown/DropDownFixture.h"

namespace kandorell {
namespace {

using platform::dispatch::Duration;
using platform::gfx::AffineTransform;
using platform::ui::Accessibility;
using platform::ui::AccessibilityNotification;
using platform::ui::Application;

// Counts the taps that reach a view.
class TapCounter : public platform::foundation::Object {
 public:
  // Registers the class once with a tapped method, so a gesture recognizer given only the selector
  // name can call it; the comma expression runs the registration inside a static initialiser.
  static const platform::foundation::Class& staticClass() {
    static const platform::foundation::Class cls("DropDownTestTapCounter", &Object::staticClass());
    static const bool methods =
        (cls.addMethod("tapped", platform::foundation::method(&TapCounter::tapped)), true);
    (void)methods;
    return cls;
  }
  // Returns the registered class, so a lookup by name finds tapped on this object.
  const platform::foundation::Class& objectClass() const override { return staticClass(); }
  void tapped() { ++taps; }
  int taps = 0;
};

class DropDownPresentation : public testing::DropDownFixture {
 protected:
  // A list of three rows below an anchor at the top of the window, with a view behind it that
  // counts the taps reaching it.
  std::shared_ptr<DropDown> shownList(std::vector<std::string> entries = {"a", "b", "c"}) {
    // The background spans y 400 to 800 and counts every tap passed through to it.
    behind = addAnchor({0, 400, 375, 400});
    behind->addGestureRecognizer(platform::ui::TapGestureRecognizer::make(counter, "tapped"));
    // The anchor's y of 100 plus the bottom offset of 40 puts the first row at 140, which row()
    // relies on.
    anchor = addAnchor({20, 100, 300, 40});
    auto list = makeList(std::move(entries));
    list->setAnchorView(anchor);
    list->setBottomOffset({0, 40});
    // Both actions log to events, so tests can check which ran and in what order.
    list->setCancelAction([this] { events.push_back("cancel"); });
    list->setWillShowAction([this] { events.push_back("willShow"); });
    EXPECT_TRUE(list->show().canBeDisplayed);
    settle();
    return list;
  }
  // The middle of a row of a list placed by shownList.
  static platform::gfx::Point row(int index) { return {100, 140 + 44.0 * index + 22}; }
  static void tap(platform::gfx::Point point) { Application::shared().tap(point); }

  std::shared_ptr<TapCounter> counter = std::make_shared<TapCounter>();
  std::shared_ptr<platform::ui::View> behind, anchor;
  std::vector<std::string> events;
};

TEST_F(DropDownPresentation, ShowFadesInAndHideFadesOutOneAtATime) {
  // Clears earlier posts so the counts below cover only this test.
  Accessibility::clearPosted();
  const auto list = makeList({"a", "b"});
  list->setAnchorView(addAnchor({20, 100, 300, 40}));
  const auto shown = list->show();
  EXPECT_TRUE(shown.canBeDisplayed);
  EXPECT_EQ(shown.offscreenHeight, 0);
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), list);
  EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(list->alpha(), 1);
  // While shown, the list is the modal accessibility element, and a screen-changed notice points
  // at it.
  EXPECT_TRUE(list->accessibilityViewIsModal());
  ASSERT_EQ(Accessibility::posted().size(), 1u);
  EXPECT_EQ(Accessibility::posted()[0].notification, AccessibilityNotification::screenChanged);
  EXPECT_EQ(Accessibility::posted()[0].argument.lock(), list);

  // presentation() gives the values mid-animation, while alpha() already holds the target.
  const auto& container = list->tableViewContainer()->layer();
  EXPECT_NEAR(list->layer().presentation().opacity, 0, 1e-9);
  EXPECT_EQ(container.presentation().transform, AffineTransform::scale(0.9, 0.9));
  // After 0.075 s the fade is partway through and the container has grown past its starting scale
  // of 0.9.
  runLoop().runFor(Duration(0.075));
  EXPECT_GT(list->layer().presentation().opacity, 0.3);
  EXPECT_LT(list->layer().presentation().opacity, 1);
  EXPECT_GT(container.presentation().transform.a, 0.9);
  // By 0.155 s both animations have ended.
  runLoop().runFor(Duration(0.08));
  EXPECT_EQ(list->layer().presentation().opacity, 1);
  EXPECT_EQ(container.presentation().transform, AffineTransform());

  // hide clears the visible list and sets alpha to 0 at once, but the list stays in the window
  // until the fade ends.
  list->hide();
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);
  EXPECT_EQ(list->alpha(), 0);
  EXPECT_EQ(list->superview(), window);  // until the fade has ended
  runLoop().runFor(Duration(0.16));
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(list->superview(), nullptr);
  ASSERT_EQ(Accessibility::posted().size(), 2u);
  // The notice posted on hiding carries no element.
  EXPECT_FALSE(Accessibility::posted()[1].hasArgument);

  // Shown again while fading out, it stays.
  EXPECT_TRUE(list->show(nullptr, AffineTransform::scale(0.5, 0.5), platform::gfx::Point{0, 0})
                  .canBeDisplayed);
  // The given anchor point and start transform replace the default start scale of 0.9.
  EXPECT_EQ(container.anchorPoint(), (platform::gfx::Point{0, 0}));
  EXPECT_EQ(container.presentation().transform, AffineTransform::scale(0.5, 0.5));
  // A show right after hide, mid-fade, must win: the fade that then ends neither hides the list
  // nor removes it.
  list->hide();
  list->show();
  settle();
  EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(list->superview(), window);
  EXPECT_EQ(list->layer().presentation().opacity, 1);
}

TEST_F(DropDownPresentation, OneListOnScreenAtATime) {
  const auto first = shownList();
  const auto second = makeList({"x"});
  second->setAnchorView(anchor);
  second->setWillShowAction([this] { events.push_back("second willShow"); });

  events.clear();
  EXPECT_EQ(first->show().offscreenHeight, 0);  // already shown: nothing happens
  EXPECT_TRUE(events.empty());

  // Showing a second list first cancels the visible one, so its cancel action runs before the
  // second's will-show action.
  EXPECT_TRUE(second->show().canBeDisplayed);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "second willShow"}));
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), second);
  settle();
  // The first list leaves the window once its fade ends.
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(second->superview(), window);

  // By name, as the bridged form answers.
  second->hide();
  settle();
  // perform calls show by name and wraps the result as JSON, whose key is spelled offScreenHeight.
  const auto bridged = first->perform("show");
  ASSERT_TRUE(bridged);
  const auto answer = std::any_cast<platform::json::Value>(*bridged);
  EXPECT_TRUE(answer["canBeDisplayed"].boolValue());
  EXPECT_EQ(answer["offScreenHeight"].doubleValue(), 0);
}

TEST_F(DropDownPresentation, AListThatCannotShowReportsItsCut) {
  // With no rows and no anchor there is no room, yet the will-show action still runs once and the
  // reported cut is 0.
  const auto list = makeList({});
  int willShow = 0;
  list->setWillShowAction([&willShow] { ++willShow; });
  const auto shown = list->show();
  EXPECT_FALSE(shown.canBeDisplayed);
  EXPECT_EQ(shown.offscreenHeight, 0);
  EXPECT_EQ(willShow, 1);
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);

  list->setDataSource({"a"});
  list->setAnchorView(addAnchor({0, 770, 375, 30}));
  list->setDirection(DropDown::Direction::bottom);
  // Forced below an anchor at 770, one row ends at 814, which is 34 past the 780 limit.
  const auto cut = list->show();
  EXPECT_FALSE(cut.canBeDisplayed);
  EXPECT_DOUBLE_EQ(*cut.offscreenHeight, 770 + 44 - 780);
}

TEST_F(DropDownPresentation, SingleSelectionReportsTheRowAndHides) {
  const auto list = shownList();
  std::vector<std::pair<int, std::string>> chosen;
  list->setSelectionAction(
      [&chosen](int index, const std::string& entry) { chosen.emplace_back(index, entry); });
  // row(2) is y 140 + 88 + 22 = 250, the middle of the third row.
  tap(row(2));
  EXPECT_EQ(chosen, (std::vector<std::pair<int, std::string>>{{2, "c"}}));
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{2}));
  EXPECT_EQ(list->selectedItem(), "c");
  // A single selection hides the list without calling cancel, and the tap never reaches the view
  // behind.
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);
  settle();
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(std::count(events.begin(), events.end(), "cancel"), 0);
  EXPECT_EQ(counter->taps, 0);

  // Shown again, the row is selected with its colours.
  list->setSelectionBackgroundColor(platform::gfx::Color::rgba(1, 0, 0, 1));
  list->setSelectedTextColor(platform::gfx::Color::whiteColor());
  // The colours take effect on the reload, and show selects the stored row again in the table.
  list->reloadAllComponents();
  list->show();
  settle();
  EXPECT_EQ(list->indexPathForSelectedRow(), (platform::ui::IndexPath{2, 0}));
  const auto selected = shownCell(*list, 2);
  const auto other = shownCell(*list, 1);
  ASSERT_TRUE(selected && other);
  EXPECT_EQ(selected->backgroundColor(), platform::gfx::Color::rgba(1, 0, 0, 1));
  EXPECT_EQ(selected->optionLabel.lock()->textColor(), platform::gfx::Color::whiteColor());
  EXPECT_EQ(other->backgroundColor(), platform::gfx::Color::clear());
  EXPECT_EQ(other->optionLabel.lock()->textColor(), platform::gfx::Color::black());
}

TEST_F(DropDownPresentation, ABarButtonAnchorLeavesNoRowSelected) {
  const auto item = platform::ui::BarButtonItem::make(addAnchor({20, 100, 300, 40}));
  const auto list = makeList({"a", "b", "c"});
  list->setAnchorView(item);
  list->setBottomOffset({0, 40});
  list->show();
  settle();
  // With a bar button item as anchor, a tapped row is not kept as selected in the list or in the
  // table.
  tap(row(1));
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(DropDownPresentation, MultipleSelectionReportsEveryChosenRowAndStaysOpen) {
  const auto list = shownList();
  std::vector<std::pair<std::vector<int>, std::vector<std::string>>> reports;
  std::vector<int> singles;
  int configured = 0;
  list->setMultiSelectionAction(
      [&reports](const std::vector<int>& indices, const std::vector<std::string>& entries) {
        reports.emplace_back(indices, entries);
      });
  list->setSelectionAction([&singles](int index, const std::string&) { singles.push_back(index); });
  list->setCustomCellConfiguration(
      [&configured](int, const std::string&, DropDownCell&) { ++configured; });
  // Returns whether the tap made the table reload, judged by the custom configuration running
  // again; the first layout pass flushes pending work so that only the tap's reload counts.
  const auto tapAndCountReloads = [&](int index) {
    window->layoutIfNeeded();
    configured = 0;
    tap(row(index));
    window->layoutIfNeeded();
    return configured > 0;
  };

  // Tapping 0 and then 2 selects and reloads; tapping 0 again deselects without a reload.
  EXPECT_TRUE(tapAndCountReloads(0));
  EXPECT_TRUE(tapAndCountReloads(2));
  EXPECT_FALSE(tapAndCountReloads(0));
  using Report = std::pair<std::vector<int>, std::vector<std::string>>;
  // Each report lists every row chosen so far, so the third holds only 2 once 0 is taken out.
  EXPECT_EQ(reports, (std::vector<Report>{{{0}, {"a"}}, {{0, 2}, {"a", "c"}}, {{2}, {"c"}}}));
  // The single action runs for selections only, not when 0 is deselected.
  EXPECT_EQ(singles, (std::vector<int>{0, 2}));
  // Multiple selection keeps the list open.
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), list);
  // Both chosen rows look selected after the reload.
  list->selectRow(0);
  list->selectRowsAt(list->selectedRowIndices());
  window->layoutIfNeeded();
  EXPECT_EQ(shownCell(*list, 0)->backgroundColor(), list->selectionBackgroundColor());
  EXPECT_EQ(shownCell(*list, 2)->backgroundColor(), list->selectionBackgroundColor());
  EXPECT_EQ(shownCell(*list, 1)->backgroundColor(), platform::gfx::Color::clear());

  // Without a set only the reload happens.
  configured = 0;
  list->selectRowsAt(std::nullopt);
  window->layoutIfNeeded();
  EXPECT_GT(configured, 0);
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{0, 2}));
}

TEST_F(DropDownPresentation, SelectionOperationsKeepTheTableAndTheListInStep) {
  const auto list = shownList();
  list->selectRow(1);
  list->deselectRow(1);  // the table only
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{1}));
  // Shown again, the table takes its selection from the list's set, so row 1 comes back.
  list->hide();
  settle();
  list->show();
  EXPECT_EQ(list->indexForSelectedRow(), 1);

  // A negative index and nullopt are both ignored.
  list->deselectRowAt(-1);
  list->deselectRowAt(std::nullopt);
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{1}));
  list->deselectRowAt(1);
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_EQ(list->indexForSelectedRow(), std::nullopt);

  // selectRowAt with nullopt clears the selection in the set and in the table.
  list->selectRowAt(2);
  list->selectRowAt(std::nullopt);
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(list->selectedItem(), std::nullopt);

  list->selectRow(0);
  // The negative index is skipped and 0 is deselected.
  list->deselectRowsAt(std::set<int>{-3, 0});
  EXPECT_TRUE(list->selectedRowIndices().empty());
  list->selectRow(2);
  list->clearSelection();
  EXPECT_TRUE(list->selectedRowIndices().empty());
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);

  // Rows beyond the data are left alone.
  list->selectRow(7);
  EXPECT_EQ(list->indexPathForSelectedRow(), std::nullopt);
  // In multiple selection, a tap adds 0 to the set, which still holds 7 even though the table
  // never marked that row.
  list->setMultiSelectionAction([](const auto&, const auto&) {});
  tap(row(0));
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{0, 7}));
}

TEST_F(DropDownPresentation, ConfiguredTextShowsButTheEntryIsReported) {
  const auto list = shownList({"ghana", "kenya"});
  // The configuration changes only the label's text.
  list->setCellConfiguration([](int, const std::string& entry) {
    std::string upper = entry;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    return upper;
  });
  window->layoutIfNeeded();
  EXPECT_EQ(shownCell(*list, 1)->optionLabel.lock()->text(), "KENYA");
  list->selectRow(1);
  // selectedItem reports the entry from the data source, not the text shown.
  EXPECT_EQ(list->selectedItem(), "kenya");
}

TEST_F(DropDownPresentation, DismissalByTheBackgroundFollowsTheMode) {
  struct Case {
    DropDown::DismissMode mode;
    bool hides;
    int tapsBehind;
  };
  // onTap, used when no mode is set, hides the list and swallows the tap; automatic hides it and
  // lets the tap reach the view behind; manual keeps the list and swallows the tap.
  for (const Case c : {Case{DropDown::DismissMode::onTap, true, 0},
                       Case{DropDown::DismissMode::automatic, true, 1},
                       Case{DropDown::DismissMode::manual, false, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const auto list = shownList();
    if (c.mode != DropDown::DismissMode::onTap)
      list->setDismissMode(c.mode);
    events.clear();
    // y 600 lies below the three rows, which end at 272, and inside the view behind.
    tap({100, 600});
    EXPECT_EQ(DropDown::VisibleDropDown.lock() == nullptr, c.hides);
    EXPECT_EQ(events, c.hides ? std::vector<std::string>{"cancel"} : std::vector<std::string>{});
    EXPECT_EQ(counter->taps, c.tapsBehind);

    // A row is still the table's.
    if (!c.hides) {
      int chosen = -1;
      list->setSelectionAction([&chosen](int index, const std::string&) { chosen = index; });
      tap(row(1));
      EXPECT_EQ(chosen, 1);
    }
    list->hide();
    settle();
    // shownList adds new views each round, so the old ones go and each round has only its own
    // background and anchor.
    behind->removeFromSuperview();
    anchor->removeFromSuperview();
    counter->taps = 0;
  }
}

TEST_F(DropDownPresentation, ATouchOnARowIsTheTablesInAutomaticMode) {
  const auto list = shownList();
  list->setDismissMode(DropDown::DismissMode::automatic);
  int chosen = -1;
  list->setSelectionAction([&chosen](int index, const std::string&) { chosen = index; });

  // While the finger is down the row looks selected.
  Application::shared().touchBegan(row(1));
  const auto cell = shownCell(*list, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->backgroundColor(), list->selectionBackgroundColor());
  EXPECT_EQ(cell->accessibilityTraits(), platform::ui::AccessibilityTraits::selected);
  Application::shared().touchEnded(row(1));
  EXPECT_EQ(chosen, 1);
  // Automatic mode must not treat the row touch as a background tap: no cancel runs and nothing
  // reaches the view behind.
  EXPECT_TRUE(events.empty() || events.back() != "cancel");
  EXPECT_EQ(counter->taps, 0);
}

TEST_F(DropDownPresentation, TheEscapeGestureDismissesUnlessManual) {
  const auto list = shownList();
  list->setDismissMode(DropDown::DismissMode::manual);
  // The escape gesture reports false when it is not handled, as in manual mode.
  EXPECT_FALSE(Accessibility::performEscape());
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), list);
  list->setDismissMode(DropDown::DismissMode::automatic);
  events.clear();
  EXPECT_TRUE(Accessibility::performEscape());
  EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);
}

// Each closure of the list replaces or clears itself and then reads what it captured, which must
// still be there: under the address sanitizer a closure destroyed mid-call is a use after free.
TEST_F(DropDownPresentation, AClosureThatReplacesItselfRunsToItsEnd) {
  // Too long for the small-string buffer, so it lives on the heap with the closure.
  const std::string captured(48, 'c');
  std::vector<std::string> ran;
  const auto list = shownList();
  // A raw pointer keeps the closures from owning the list.
  DropDown* const raw = list.get();

  // Runs on the tap on row 0, which also hides the list.
  list->setSelectionAction([raw, captured, &ran](int, const std::string&) {
    raw->setSelectionAction(nullptr);
    ran.push_back("selection " + captured);
  });
  tap(row(0));
  settle();

  // Runs on the show below.
  list->setWillShowAction([raw, captured, &ran] {
    raw->setWillShowAction([] {});
    ran.push_back("willShow " + captured);
  });
  list->show();
  settle();

  // Runs when the tap on the background dismisses the list.
  list->setCancelAction([raw, captured, &ran] {
    raw->setCancelAction(nullptr);
    ran.push_back("cancel on dismissal " + captured);
  });
  tap({100, 600});
  settle();

  list->show();
  settle();
  // Runs when another list is shown while this one is visible.
  list->setCancelAction([raw, captured, &ran] {
    raw->setCancelAction(nullptr);
    ran.push_back("cancel for another list " + captured);
  });
  const auto other = makeList({"x"});
  other->setAnchorView(anchor);
  other->show();
  settle();

  list->show();
  settle();
  // Runs on the tap on row 1; the selection action was cleared earlier, so only this one reports.
  list->setMultiSelectionAction(
      [raw, captured, &ran](const std::vector<int>&, const std::vector<std::string>&) {
        raw->setMultiSelectionAction(nullptr);
        ran.push_back("multiSelection " + captured);
      });
  tap(row(1));

  // Runs as the next layout pass configures the cells; it clears itself on the first cell, so it
  // runs once.
  list->setCellConfiguration([raw, captured, &ran](int, const std::string& entry) {
    raw->setCellConfiguration(nullptr);
    ran.push_back("cellConfiguration " + captured);
    return entry;
  });
  window->layoutIfNeeded();
  list->setCustomCellConfiguration([raw, captured, &ran](int, const std::string&, DropDownCell&) {
    raw->setCustomCellConfiguration(nullptr);
    ran.push_back("customCellConfiguration " + captured);
  });
  window->layoutIfNeeded();

  // Each closure ran exactly once and reached its last line, in the order of the steps above.
  EXPECT_EQ(ran,
            (std::vector<std::string>{
                "selection " + captured, "willShow " + captured, "cancel on dismissal " + captured,
                "cancel for another list " + captured, "multiSelection " + captured,
                "cellConfiguration " + captured, "customCellConfiguration " + captured}));
}

// Without any window the list cannot be shown; a list shown before is hidden all the same.
TEST(DropDownWithoutWindow, ShowReportsItCannotBeDisplayed) {
  // Lets pending work finish before checking that no window is left.
  platform::dispatch::RunLoop::main().runUntilIdle();
  if (Application::shared().keyWindow() || !Application::shared().windows().empty())
    GTEST_SKIP() << "a window of another test is still alive";
  const auto list = DropDown::make();
  list->setDataSource({"a", "b"});
  int willShow = 0;
  list->setWillShowAction([&willShow] { ++willShow; });
  const auto shown = list->show();
  EXPECT_FALSE(shown.canBeDisplayed);
  EXPECT_EQ(shown.offscreenHeight, 0);
  // As with a list that has no room, the will-show action still runs once.
  EXPECT_EQ(willShow, 1);
  EXPECT_EQ(list->superview(), nullptr);
  // Autoresizing-mask constraints are off even though show never added the list to a window.
  EXPECT_FALSE(list->translatesAutoresizingMaskIntoConstraints());
  EXPECT_EQ(DropDown::VisibleDropDown.lock(), nullptr);
}

}  // namespace
}  // namespace kandorell
