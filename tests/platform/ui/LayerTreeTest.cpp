/*
 * Checks the bookkeeping of the view and layer trees: where subview layers sit among plain
 * sublayers, how insertion and removal handle out-of-range indices, repeats and re-parenting, how
 * frame, centre and anchor point relate, and how tint and window are found through superviews. It
 * also checks that layout marks are merged into one pass on a later run-loop turn, and how
 * placeContent places content for each content mode. The tests share nothing but the main run loop
 * and the windows made by the support header.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentPlacement.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using gfx::Rect;

TEST(LayerTree, SubviewLayersInterleaveWithPlainSublayers) {
  auto root = View::make(Rect(0, 0, 100, 100));
  auto a = View::make();
  auto b = View::make();
  auto preview = Layer::make();
  auto mask = Layer::make();
  root->addSubview(a);
  // The plain layers go in at indices 0 and 1, ahead of a's layer, and b's layer is then appended
  // after all of them.
  root->layer().insertSublayer(preview, 0);
  root->layer().insertSublayer(mask, 1);
  root->addSubview(b);
  const std::vector<std::shared_ptr<Layer>> expected{preview, mask, a->sharedLayer(),
                                                     b->sharedLayer()};
  EXPECT_EQ(root->layer().sublayers(), expected);
  // Moving a to the front puts its layer last among all sublayers, plain ones included.
  root->bringSubviewToFront(a);
  EXPECT_EQ(root->layer().sublayers().back(), a->sharedLayer());
  // Subview index 0 is expected to map to a layer position after the plain sublayers, not to layer
  // index 0.
  root->insertSubview(b, 0);
  EXPECT_EQ(root->subviews().front(), b);
  EXPECT_EQ(root->layer().sublayers()[2], b->sharedLayer());  // below a's layer, above the masks
}

TEST(LayerTree, InsertBeyondTheCountAppendsAndDetachedRemovalIsHarmless) {
  auto parent = Layer::make();
  auto child = Layer::make();
  // An index of 5 into an empty list is expected to act as an append.
  parent->insertSublayer(child, 5);
  EXPECT_EQ(parent->sublayers().size(), 1u);
  EXPECT_EQ(child->superlayer(), parent);
  child->removeFromSuperlayer();
  // A second removal on a layer that is already detached must change nothing.
  child->removeFromSuperlayer();
  EXPECT_TRUE(parent->sublayers().empty());
  EXPECT_EQ(child->superlayer(), nullptr);
}

TEST(LayerTree, AddingMovesAViewOutOfItsEarlierSuperview) {
  auto first = View::make();
  auto second = View::make();
  auto child = View::make();
  first->addSubview(child);
  // Adding child to second detaches it from first, both as a subview and as a layer.
  second->addSubview(child);
  EXPECT_TRUE(first->subviews().empty());
  EXPECT_TRUE(first->layer().sublayers().empty());
  EXPECT_EQ(child->superview(), second);
  child->removeFromSuperview();
  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  // Without this guard the view would contain itself and every walk up or down the tree would
  // never end.
  second->addSubview(second);  // a view is never its own subview
  EXPECT_TRUE(second->subviews().empty());
}

TEST(LayerTree, FrameFollowsTheAnchorPointAndKeepsAlphaExactly) {
  auto view = View::make(Rect(10, 20, 100, 50));
  // The default anchor is the middle, so the centre is the origin plus half the size: (10+50,
  // 20+25) = (60,45).
  EXPECT_EQ(view->center(), (gfx::Point{60, 45}));
  view->layer().setAnchorPoint({0, 0});
  // After the anchor moves to (0,0), setting the frame again puts the position at the frame's
  // origin, so the centre reads (10,20) while the bounds keep the size.
  view->setFrame(Rect(10, 20, 100, 50));
  EXPECT_EQ(view->center(), (gfx::Point{10, 20}));
  EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));
  view->setAlpha(0.7);
  // Exact equality means alpha must be stored without rounding.
  EXPECT_EQ(view->alpha(), 0.7);
}

TEST(LayerTree, TintIsInheritedAndWindowIsTheRoot) {
  auto window = testing::makeKeyWindow();
  auto parent = View::make();
  auto child = View::make();
  parent->addSubview(child);
  // With no tint set anywhere the default system blue comes back. Once the parent sets red, the
  // child inherits it through its superview.
  EXPECT_EQ(child->tintColor(), gfx::Color::systemBlue());
  parent->setTintColor(gfx::Color::systemRed());
  EXPECT_EQ(child->tintColor(), gfx::Color::systemRed());
  // The parent is not yet in the window, so the superview chain ends without one.
  EXPECT_EQ(child->window(), nullptr);
  window->addSubview(parent);
  EXPECT_EQ(child->window(), window);
  // A window reports itself as its own window.
  EXPECT_EQ(window->window(), window);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// Counts layout and constraint passes. layoutSubviews skips the base call and only counts, while
// updateConstraints still runs the base.
class CountingView : public View {
 public:
  void layoutSubviews() override { ++layouts; }
  void updateConstraints() override {
    ++constraintUpdates;
    View::updateConstraints();
  }
  int layouts = 0;
  int constraintUpdates = 0;
};

TEST(LayoutPass, MarkedViewsInAWindowAreLaidOutOnceOnALaterTurn) {
  auto window = testing::makeKeyWindow();
  auto view = std::make_shared<CountingView>();
  window->addSubview(view);
  // Adding the view to a window is expected to schedule a first layout that runs only when the
  // loop turns.
  dispatch::RunLoop::main().runUntilIdle();
  EXPECT_EQ(view->layouts, 1);
  view->setNeedsLayout();
  // Two marks before the turn are merged into one pass.
  view->setNeedsLayout();
  view->setNeedsUpdateConstraints();
  EXPECT_EQ(view->layouts, 1);
  dispatch::RunLoop::main().runUntilIdle();
  EXPECT_EQ(view->layouts, 2);
  EXPECT_EQ(view->constraintUpdates, 1);
  // No mark is pending after the loop ran, so this call does no layout.
  view->layoutIfNeeded();  // nothing marked
  EXPECT_EQ(view->layouts, 2);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST(ContentPlacementTest, ModesPlaceA20By10ImageInA40By40Box) {
  struct Case {
    ContentMode mode;
    gfx::Rect expected;
  };
  const Rect box(0, 0, 40, 40);
  // For a 20×10 image in a 40×40 box, aspect fit scales by min(2, 4) = 2 to 40×20, centred at y
  // 10. Aspect fill scales by max = 4 to 80×40, centred at x −20. Center puts 20×10 at (10,15),
  // and bottomRight at (40−20, 40−10).
  for (const Case& c :
       {Case{ContentMode::scaleToFill, box}, Case{ContentMode::scaleAspectFit, Rect(0, 10, 40, 20)},
        Case{ContentMode::scaleAspectFill, Rect(-20, 0, 80, 40)},
        Case{ContentMode::center, Rect(10, 15, 20, 10)},
        Case{ContentMode::topLeft, Rect(0, 0, 20, 10)},
        Case{ContentMode::bottomRight, Rect(20, 30, 20, 10)}}) {
    // The mode's numeric value is streamed so that a failure names its case.
    EXPECT_EQ(placeContent({20, 10}, box, c.mode), c.expected) << int(c.mode);
  }
  // A zero-size image in center mode is expected to fill the box rather than shrink to a point.
  EXPECT_EQ(placeContent({0, 0}, box, ContentMode::center), box);
}

}  // namespace
}  // namespace platform::ui
