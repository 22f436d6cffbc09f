/*
 * Drives a table of 10,000 rows, each 44 points high, in a 390×440 frame inside a key window. It
 * checks cell creation and reuse, selection by touch and by code, scrolling by drag, and cell
 * registration. Rows is both data source and delegate, and it and every RecordingCell push onto
 * one shared list, so tests can assert the exact order of highlight, selection, display and
 * delegate calls. The fixture lays the window out once and then clears that list, so each test
 * sees only its own calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
namespace {

// Writes down every selection call it gets, in order.
class RecordingCell : public TableViewCell {
 public:
  // Logs before forwarding, so every call is recorded whether or not the state changes.
  void setSelected(bool selected, bool animated) override {
    calls->push_back(std::string("selected ") + (selected ? "on" : "off") +
                     (animated ? " animated" : ""));
    TableViewCell::setSelected(selected, animated);
  }
  void setHighlighted(bool highlighted, bool animated) override {
    calls->push_back(std::string("highlighted ") + (highlighted ? "on" : "off") +
                     (animated ? " animated" : ""));
    TableViewCell::setHighlighted(highlighted, animated);
  }
  // Shared with Rows and with every other cell the factory makes, so one list holds all calls in
  // the order they happened.
  std::shared_ptr<std::vector<std::string>> calls;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  int numberOfRowsInSection(TableView&, int) override { return rows; }
  std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath indexPath) override {
    ++configured;
    // The tag carries the row, so a test can tell which row a reused cell now shows.
    auto cell = table.dequeueReusableCell("Row", indexPath);
    cell->setTag(indexPath.row);
    return cell;
  }
  void willDisplay(TableView&, TableViewCell&, IndexPath indexPath) override {
    calls->push_back("willDisplay " + std::to_string(indexPath.row));
  }
  void didSelectRowAt(TableView&, IndexPath indexPath) override {
    calls->push_back("didSelect " + std::to_string(indexPath.row));
  }
  int rows = 10000;
  int configured = 0;
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::makeKeyWindow();
    table->setFrame({0, 100, 390, 440});
    // Captures the list pointer, not rows, so each new cell writes to the same log.
    table->registerCell("Row", [calls = rows->calls] {
      auto cell = std::make_shared<RecordingCell>();
      cell->calls = calls;
      return cell;
    });
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    window->layoutIfNeeded();
    // Drops the calls from the first layout so each test starts from an empty log.
    rows->calls->clear();
  }
  std::vector<std::string>& calls() { return *rows->calls; }
  // Centre of a visible row in window points: the table starts at y 100 and rows are 44 high, so
  // row 2 is at 100 + 88 + 22 = 210.
  gfx::Point pointOfRow(int visibleRow) { return {100, 100 + 44.0 * visibleRow + 22}; }

  std::shared_ptr<Window> window;
  std::shared_ptr<TableView> table = TableView::make();
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
  // 10,000 rows × 44 points = 440,000 points of content.
  EXPECT_EQ(table->contentSize().height, 10000 * 44.0);
  EXPECT_EQ(table->visibleCells().size(), 10u);  // 440 / 44
  const int made = rows->configured;

  // An offset of 220,000 puts row 5000 at the top, so rows 5000 to 5009 become the visible ones.
  table->setContentOffset({0, 44 * 5000});
  window->layoutIfNeeded();
  ASSERT_EQ(table->visibleCells().size(), 10u);
  EXPECT_EQ(table->cellForRow({5000, 0})->tag(), 5000);
  EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
  EXPECT_EQ(calls().front(), "willDisplay 5000");
  // Each of the ten new rows calls cellForRowAt once, even though the cells themselves are reused.
  EXPECT_EQ(rows->configured, made + 10);

  std::size_t cells = 0;
  for (const auto& sub : table->subviews())
    cells += std::dynamic_pointer_cast<TableViewCell>(sub) ? 1 : 0;
  EXPECT_EQ(cells, 10u);  // the ten earlier cells went to the pool and came back
}

TEST_F(TableViewTest, ZeroRowsShowNothingAndIgnoreSelection) {
  rows->rows = 0;
  table->reloadData();
  window->layoutIfNeeded();
  EXPECT_TRUE(table->visibleCells().empty());
  EXPECT_EQ(table->contentSize().height, 0);
  // Selecting or deselecting a row that does not exist must be ignored, and a tap over empty space
  // must produce no calls.
  table->selectRow({0, 0}, false, TableViewScrollPosition::none);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  table->deselectRow({3, 0}, true);
  Application::shared().tap(pointOfRow(0));
  EXPECT_TRUE(calls().empty());
}

TEST_F(TableViewTest, ATapHighlightsOnTouchDownThenSelectsAndTellsTheDelegate) {
  // Touch down only highlights; selection waits for touch up.
  Application::shared().touchBegan(pointOfRow(2));
  EXPECT_EQ(calls(), (std::vector<std::string>{"highlighted on"}));
  EXPECT_TRUE(table->cellForRow({2, 0})->isHighlighted());
  Application::shared().touchEnded(pointOfRow(2));
  EXPECT_EQ(calls(), (std::vector<std::string>{"highlighted on", "highlighted off", "selected on",
                                               "didSelect 2"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{2, 0}));

  calls().clear();
  Application::shared().tap(pointOfRow(4));  // single selection
  // Tapping row 4 clears its highlight, deselects row 2, then selects row 4, and tells the
  // delegate only after the cell is selected.
  EXPECT_EQ(calls(), (std::vector<std::string>{"highlighted on", "highlighted off", "selected off",
                                               "selected on", "didSelect 4"}));
}

TEST_F(TableViewTest, SelectionByCodeCallsNoDelegateAndReloadClearsIt) {
  // Selection by code hands the animated flag to the cell and calls no delegate method. The second
  // call first deselects row 1 without animation.
  table->selectRow({1, 0}, true, TableViewScrollPosition::none);
  table->selectRow({3, 0}, false, TableViewScrollPosition::none);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"selected on animated", "selected off", "selected on"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{3, 0}));
  table->deselectRow({3, 0}, true);
  EXPECT_FALSE(table->indexPathForSelectedRow());

  table->selectRow({5, 0}, false, TableViewScrollPosition::none);
  // Reload clears the selection, so the cell made for row 5 afterwards is not selected.
  table->reloadData();
  EXPECT_FALSE(table->indexPathForSelectedRow());
  window->layoutIfNeeded();
  EXPECT_FALSE(table->cellForRow({5, 0})->isSelected());
}

TEST_F(TableViewTest, ADragScrollsWithoutSelectingAndFlashesTheIndicator) {
  auto& app = Application::shared();
  app.touchBegan(pointOfRow(8));
  // Moves up in 22-point steps from row 8 to row 0, laying out after each step so the cells follow
  // the scroll.
  for (double y = pointOfRow(8).y; y >= pointOfRow(0).y; y -= 22) {
    app.touchMoved({100, y});
    window->layoutIfNeeded();
  }
  app.touchEnded(pointOfRow(0));
  // The finger moved up by 8 rows, so the content scrolled by 8 × 44 = 352 points.
  EXPECT_EQ(table->contentOffset().y, 8 * 44.0);
  // Touch down highlights row 8, and the move clears that highlight before any selection can
  // happen.
  EXPECT_EQ(calls().front(), "highlighted on");
  EXPECT_EQ(calls()[1], "highlighted off");
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "selected on"), 0);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  EXPECT_TRUE(table->scrollIndicatorVisible());
  // The indicator is expected to fade within two seconds of the drag.
  dispatch::RunLoop::main().runFor(std::chrono::seconds(2));
  EXPECT_FALSE(table->scrollIndicatorVisible());

  // With scrolling off, the same drag must leave the offset where it was.
  table->setScrollEnabled(false);
  app.touchBegan(pointOfRow(8));
  app.touchMoved(pointOfRow(0));
  app.touchEnded(pointOfRow(0));
  EXPECT_EQ(table->contentOffset().y, 8 * 44.0);
}

TEST_F(TableViewTest, RegisteringAgainReplacesTheFactory) {
  // Registering a class under the same identifier replaces the recording factory, so cells made
  // after the reload are plain cells.
  table->registerClass("Row", TableViewCell::staticClass());
  table->reloadData();
  window->layoutIfNeeded();
  EXPECT_FALSE(std::dynamic_pointer_cast<RecordingCell>(table->cellForRow({0, 0})));
  // An identifier with nothing registered gives null.
  EXPECT_EQ(table->dequeueReusableCell("Missing", {0, 0}), nullptr);
}

TEST_F(TableViewTest, AFactoryThatRegistersAnotherWhileItRunsRunsToItsEnd) {
  // Too long for the small-string buffer, so it lives on the heap with the factory.
  const std::string note(48, 'n');
  std::vector<std::string> made;
  // The factory replaces itself during its own call. The test expects the running factory and its
  // copy of note to stay usable until it returns.
  table->registerCell("Row", [this, note, &made] {
    table->registerClass("Row", TableViewCell::staticClass());
    made.push_back(note);
    return std::make_shared<TableViewCell>();
  });
  // One dequeue is expected to run the factory exactly once, recording note a single time.
  EXPECT_NE(table->dequeueReusableCell("Row", {0, 0}), nullptr);
  EXPECT_EQ(made, std::vector<std::string>{note});
}

TEST(TableViewCellFitting, ATemplateCellFitsItsContent) {
  auto cell = TableViewCell::make();
  cell->setFrame({0, 0, 320, 44});
  auto label = Label::make();
  label->setText("Driver licence");
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto content = cell->contentView();
  content->addSubview(label);
  layout::LayoutConstraint::activate(
      {label->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 16),
       label->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -16),
       label->topAnchor().constraintEqualTo(content->topAnchor(), 12),
       label->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -12)});
  const gfx::Size text = label->intrinsicContentSize();
  // The compressed fitting size is the label's own size plus the insets: 16+16 across and 12+12
  // down.
  EXPECT_EQ(cell->systemLayoutSizeFitting(View::layoutFittingCompressedSize),
            (gfx::Size{text.width + 32, text.height + 24}));
  cell->layoutIfNeeded();  // placed in a table, the content fills the cell
  EXPECT_EQ(content->frame(), gfx::Rect(0, 0, 320, 44));
}

}  // namespace
}  // namespace platform::ui
