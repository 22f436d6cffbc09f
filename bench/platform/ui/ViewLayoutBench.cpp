/*
 * Times constraint layout on a 50-row screen in two ways: a full layout of a freshly built screen,
 * with the building kept off the clock, and a relayout after one constant changes. Screen keeps
 * the first row's top constraint. Every later row hangs 8 points below the one before, so changing
 * that constant moves all 50 rows.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using platform::gfx::Rect;
using platform::ui::Label;
using platform::ui::View;
using platform::ui::layout::LayoutAxis;
using platform::ui::layout::LayoutConstraint;

namespace {

// A screen of 50 rows, each a box holding an icon, a title and a value: 200 real views placed
// with anchors, fixed sizes and the labels' intrinsic sizes.
struct Screen {
  // 4000 points tall, room for all 50 rows.
  std::shared_ptr<View> root = View::make(Rect(0, 0, 375, 4000));
  // The first row's top constraint, 20 points below the root, kept so a benchmark can change its
  // constant.
  std::shared_ptr<LayoutConstraint> firstRowTop;

  Screen() {
    std::shared_ptr<View> previous;
    for (int i = 0; i < 50; ++i) {
      auto row = add(*root);
      auto icon = add(*row);
      auto title = label(*row, "Title " + std::to_string(i));
      auto value = label(*row, std::to_string(i * 37));
      // Sets the value's horizontal hugging to 240, which decides how it shares the row's spare
      // width with the title.
      value->setContentHuggingPriority(240, LayoutAxis::horizontal);
      // Chains each row 8 points below the previous row's bottom; the first row hangs from the
      // root instead.
      auto top = previous ? row->topAnchor().constraintEqualTo(previous->bottomAnchor(), 8)
                          : row->topAnchor().constraintEqualTo(root->topAnchor(), 20);
      if (!previous)
        firstRowTop = top;
      // A row's height comes from the title: 10 points above it and 10 below its intrinsic height.
      LayoutConstraint::activate({
          top,
          row->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16),
          row->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -16),
          icon->leadingAnchor().constraintEqualTo(row->leadingAnchor(), 12),
          icon->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
          icon->widthAnchor().constraintEqualToConstant(24),
          icon->heightAnchor().constraintEqualToConstant(24),
          title->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 8),
          title->topAnchor().constraintEqualTo(row->topAnchor(), 10),
          title->bottomAnchor().constraintEqualTo(row->bottomAnchor(), -10),
          value->leadingAnchor().constraintEqualTo(title->trailingAnchor(), 8),
          value->trailingAnchor().constraintEqualTo(row->trailingAnchor(), -12),
          value->centerYAnchor().constraintEqualTo(title->centerYAnchor()),
      });
      previous = row;
    }
  }

  // Turns autoresizing translation off, so only the anchors place the view.
  static std::shared_ptr<View> add(View& parent) {
    auto view = View::make();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(view);
    return view;
  }
  static std::shared_ptr<Label> label(View& parent, std::string text) {
    auto label = Label::make();
    label->setText(std::move(text));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(label);
    return label;
  }
};

void BM_LayoutFromScratch(benchmark::State& state) {
  for (auto _ : state) {
    // Building the screen and its constraints stays off the clock; only layoutIfNeeded is timed.
    state.PauseTiming();
    Screen screen;
    state.ResumeTiming();
    screen.root->layoutIfNeeded();
    // Reading the last row's frame keeps the layout result in use.
    benchmark::DoNotOptimize(screen.root->subviews().back()->frame());
  }
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMillisecond);

// Goal: at most 1 ms.
void BM_RelayoutAfterOneConstant(benchmark::State& state) {
  Screen screen;
  screen.root->layoutIfNeeded();
  double top = 20;
  for (auto _ : state) {
    // Toggles between 20 and 21, so every iteration sets a value different from the last one.
    top = top == 20 ? 21 : 20;
    screen.firstRowTop->setConstant(top);
    screen.root->layoutIfNeeded();
    benchmark::DoNotOptimize(screen.root->subviews().back()->frame());
  }
}
BENCHMARK(BM_RelayoutAfterOneConstant)->Unit(benchmark::kMicrosecond);

}  // namespace
