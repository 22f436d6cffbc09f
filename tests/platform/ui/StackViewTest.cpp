/*
 * Lays out three views with fixed natural sizes (40×20, 60×30, 20×10) in a 200×100 stack inside a
 * root view. It checks where the stack places them along and across its axis for fill and
 * fill-equally distribution, for each alignment, and after changes to the arranged list. The
 * fixture builds a fresh tree for each test, and each check calls root->layoutIfNeeded() before it
 * reads frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/StackView.h"
#include "platform/ui/View.h"

namespace platform::ui {
namespace {

using layout::LayoutAxis;
using layout::StackAlignment;
using layout::StackDistribution;

// A view with a fixed natural size, as a label or a button has.
class Sized : public View {
 public:
  explicit Sized(gfx::Size size) : size_(size) {}
  // Reports the fixed size, which the stack reads as the view's natural size.
  gfx::Size intrinsicContentSize() const override { return size_; }

 private:
  gfx::Size size_;
};

std::shared_ptr<View> sized(double width, double height) {
  return std::make_shared<Sized>(gfx::Size{width, height});
}

class StackViewTest : public testing::Test {
 protected:
  std::shared_ptr<View> a = sized(40, 20), b = sized(60, 30), c = sized(20, 10);
  std::shared_ptr<StackView> stack = StackView::make({a, b, c});
  std::shared_ptr<View> root = View::make({0, 0, 300, 200});
  void SetUp() override {
    stack->setFrame({10, 10, 200, 100});
    root->addSubview(stack);
  }
};

TEST_F(StackViewTest, VerticalFillStacksWithSpacingAndHiddenViewsTakeNoSpace) {
  stack->setAxis(LayoutAxis::vertical);
  stack->setSpacing(8);
  stack->setDistribution(StackDistribution::fill);
  root->layoutIfNeeded();
  EXPECT_EQ(a->frame().minY(), 0);
  EXPECT_EQ(b->frame().minY(), a->frame().maxY() + 8);
  // Fill makes the last view end exactly at the stack's 100-point height. Natural heights 20+30+10
  // plus two gaps of 8 come to 76, which leaves 24 points for the stack to absorb.
  EXPECT_EQ(c->frame().maxY(), 100);
  EXPECT_EQ(a->frame().width(), 200);

  b->setAlpha(0);
  root->layoutIfNeeded();
  EXPECT_EQ(c->frame().minY(), b->frame().maxY() + 8);  // alpha does not collapse

  // Hiding b removes both its length and one gap, so c follows a directly and still ends at 100.
  b->setHidden(true);
  root->layoutIfNeeded();
  EXPECT_EQ(c->frame().minY(), a->frame().maxY() + 8);
  EXPECT_EQ(c->frame().maxY(), 100);
}

struct AlignmentCase {
  StackAlignment alignment;
  double expectedMinY;  // of b (30 high) in a 100-high horizontal stack
  double expectedHeight;
};

std::string alignmentName(const testing::TestParamInfo<AlignmentCase>& info) {
  // Indexed by the enum's numeric value, so this list must follow the declaration order of
  // StackAlignment.
  static const char* const names[] = {"fill", "leading", "center", "trailing"};
  return names[static_cast<int>(info.param.alignment)];
}

class StackAlignmentTest : public StackViewTest,
                           public testing::WithParamInterface<AlignmentCase> {};

TEST_P(StackAlignmentTest, HorizontalFillEquallyAcrossTheAxis) {
  stack->setDistribution(StackDistribution::fillEqually);
  stack->setAlignment(GetParam().alignment);
  // Fill equally splits the 200-point width into three, so b, the second view, starts at 200/3.
  root->layoutIfNeeded();
  for (const auto& view : {a, b, c})
    EXPECT_NEAR(view->frame().width(), 200.0 / 3, 1e-6);
  EXPECT_NEAR(b->frame().minX(), 200.0 / 3, 1e-6);
  EXPECT_EQ(b->frame().minY(), GetParam().expectedMinY);
  EXPECT_EQ(b->frame().height(), GetParam().expectedHeight);
}

// b is 30 high in a 100-high stack: center puts it at (100−30)/2 = 35, trailing at 100−30 = 70,
// and fill stretches it to 100.
INSTANTIATE_TEST_SUITE_P(Alignments, StackAlignmentTest,
                         testing::Values(AlignmentCase{StackAlignment::fill, 0, 100},
                                         AlignmentCase{StackAlignment::leading, 0, 30},
                                         AlignmentCase{StackAlignment::center, 35, 30},
                                         AlignmentCase{StackAlignment::trailing, 70, 30}),
                         alignmentName);

TEST_F(StackViewTest, InsertingMovesWithoutDuplicatesAndRemovalLeavesTheList) {
  stack->insertArrangedSubview(c, 0);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
  // a is already arranged, so index 99 moves it to the end rather than adding it a second time.
  stack->insertArrangedSubview(a, 99);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<View>>{c, b, a}));
  EXPECT_EQ(stack->subviews().size(), 3u);

  // Removal drops b from the arranged list only; it stays a subview of the stack.
  stack->removeArrangedSubview(b);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<View>>{c, a}));
  EXPECT_EQ(b->superview(), stack);

  // Removing a from its superview also drops it from the arranged list, which leaves c alone to
  // fill the whole stack.
  a->removeFromSuperview();
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<View>>{c}));
  root->layoutIfNeeded();
  EXPECT_EQ(c->frame(), gfx::Rect(0, 0, 200, 100));
}

}  // namespace
}  // namespace platform::ui
