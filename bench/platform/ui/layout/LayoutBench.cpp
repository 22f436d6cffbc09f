/*
 * Measures the layout engine on a screen of fifty rows in two ways. The first solves the whole
 * tree with a fresh engine on each iteration. The second keeps one engine and re-solves after a
 * single constraint's constant flips. Screen builds and activates every constraint in its
 * constructor, and its helpers activate each constraint as soon as it is made, so the tree is
 * complete before either benchmark loop starts.
 */
#include <benchmark/benchmark.h>

#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutEngine.h"
#include "tests/platform/ui/layout/TestItem.h"

using namespace platform::ui::layout;
using platform::gfx::Rect;
using platform::gfx::Size;
using test::TestItem;
using A = LayoutAttribute;

namespace {

// A screen of 50 rows, each a box holding an icon, a title and a value: 200 items, laid out top
// to bottom with insets, centring, fixed sizes and intrinsic sizes.
struct Screen {
  std::shared_ptr<TestItem> root = TestItem::make("screen", Rect(0, 0, 375, 4000));
  // The first row's top pin is kept so that the incremental benchmark can shift the whole chained
  // column by changing one constant.
  std::shared_ptr<LayoutConstraint> firstRowTop;

  Screen() {
    std::shared_ptr<TestItem> previous;
    for (int i = 0; i < 50; ++i) {
      auto row = root->addChild("row");
      auto icon = row->addChild("icon");
      auto title = row->addChild("title");
      auto value = row->addChild("value");
      // Widths vary with the row; row 9, for example, gets a title 92 wide (9 % 7 = 2) and a value
      // 64 wide (9 % 5 = 4).
      title->intrinsic = Size{90.0 + i % 7, 17};
      value->intrinsic = Size{60.0 + i % 5, 17};
      value->setContentHuggingPriority(240, LayoutAxis::horizontal);
      pin(row, A::leading, root, 16);
      pin(row, A::trailing, root, -16);
      // Each row after the first hangs 8 below the previous row, chaining all fifty rows, and only
      // the first is pinned 20 below the root's top.
      auto top = previous ? link(row, A::top, previous, A::bottom, 8) : pin(row, A::top, root, 20);
      if (!previous)
        firstRowTop = top;
      pin(icon, A::leading, row, 12);
      pin(icon, A::centerY, row);
      fixed(icon, A::width, 24);
      fixed(icon, A::height, 24);
      link(title, A::leading, icon, A::trailing, 8);
      pin(title, A::top, row, 10);
      pin(title, A::bottom, row, -10);
      link(value, A::leading, title, A::trailing, 8);
      pin(value, A::trailing, row, -12);
      pin(value, A::centerY, title);
      previous = row;
    }
  }

  static std::shared_ptr<LayoutConstraint> link(const std::shared_ptr<TestItem>& a, A attribute,
                                                const std::shared_ptr<TestItem>& b, A other,
                                                double constant) {
    auto c = LayoutConstraint::make(a, attribute, Relation::equal, b, other, 1, constant);
    c->setActive(true);
    return c;
  }
  static std::shared_ptr<LayoutConstraint> pin(const std::shared_ptr<TestItem>& a, A attribute,
                                               const std::shared_ptr<TestItem>& b,
                                               double constant = 0) {
    return link(a, attribute, b, attribute, constant);
  }
  static void fixed(const std::shared_ptr<TestItem>& a, A attribute, double constant) {
    LayoutConstraint::make(a, attribute, Relation::equal, constant)->setActive(true);
  }
};

void BM_LayoutFromScratch(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    // A new engine is made on each iteration, so every timed pass starts with nothing solved.
    LayoutEngine engine;
    auto pass = engine.update(*screen.root);
    benchmark::DoNotOptimize(pass.changed);
    // Errors mean the screen did not solve, so the run is marked failed instead of reporting a
    // time.
    if (!pass.errors.empty())
      state.SkipWithError("layout errors");
  }
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMillisecond);

void BM_ReLayoutAfterOneConstantChanges(benchmark::State& state) {
  Screen screen;
  LayoutEngine engine;
  // This first pass runs outside the timed loop and fills the engine, so each timed pass covers
  // only the change.
  engine.update(*screen.root);
  double top = 20;
  for (auto _ : state) {
    // The constant alternates between 20 and 64, so every iteration is a real change for the
    // engine to redo.
    top = top == 20 ? 64 : 20;
    screen.firstRowTop->setConstant(top);
    auto pass = engine.update(*screen.root);
    // The last row's frame depends on every row above it through the chained tops.
    benchmark::DoNotOptimize(engine.frame(*screen.root->layoutSubitems().back()));
    // A pass that reports no change means the edit was not picked up, so the run stops with an
    // error.
    if (!pass.changed || !pass.errors.empty())
      state.SkipWithError("no incremental change");
  }
}
BENCHMARK(BM_ReLayoutAfterOneConstantChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
