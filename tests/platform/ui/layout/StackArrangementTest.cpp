/*
 * Lays out a stack item under a root with the layout engine and checks the frames a
 * StackArrangement produces for different axes, spacings, distributions, alignments and hidden
 * items. The fixture pins the stack 10 points from the root's leading and top edges and gives it
 * children with intrinsic sizes. Each arrange call swaps the previously installed arrangement
 * constraints for freshly generated ones and then runs a layout pass. Item frames are read
 * relative to the stack, so their origins start at 0.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/layout/StackArrangement.h"
#include "tests/platform/ui/layout/TestItem.h"

using namespace platform::ui::layout;
using platform::gfx::Rect;
using platform::gfx::Size;
using test::TestItem;

namespace {

class StackTest : public testing::Test {
 protected:
  std::shared_ptr<TestItem> root = TestItem::make("root", Rect(0, 0, 375, 800));
  std::shared_ptr<TestItem> stack = root->addChild("stack");
  // The constraints from the last arrange call, deactivated before the next set is installed so
  // that the old and new arrangements do not both apply.
  std::vector<std::shared_ptr<LayoutConstraint>> installed;
  LayoutEngine engine;

  void SetUp() override {
    // Only the stack's position is fixed here; its size is left to the arrangement and the items.
    for (auto attribute : {LayoutAttribute::leading, LayoutAttribute::top}) {
      root->addConstraint(
          LayoutConstraint::make(stack, attribute, Relation::equal, root, attribute, 1, 10));
    }
  }

  std::vector<std::shared_ptr<TestItem>> items(std::vector<Size> sizes) {
    std::vector<std::shared_ptr<TestItem>> out;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      out.push_back(stack->addChild("item" + std::to_string(i)));
      out.back()->intrinsic = sizes[i];
    }
    return out;
  }

  // Replaces the stack's constraints, as a stack does when its arrangement changes.
  void arrange(const StackArrangement& arrangement,
               const std::vector<std::shared_ptr<TestItem>>& arranged) {
    LayoutConstraint::deactivate(installed);
    installed = arrangement.constraints(stack, {arranged.begin(), arranged.end()});
    stack->addConstraints(installed);
    // Each error the pass reports becomes a test failure.
    auto pass = engine.update(*root);
    for (const auto& error : pass.errors)
      ADD_FAILURE() << error.description();
  }
};

}  // namespace

TEST_F(StackTest, VerticalStackChainsItemsAndHiddenOnesTakeNoSpace) {
  auto rows = items({{100, 20}, {150, 30}, {80, 10}});
  StackArrangement arrangement{LayoutAxis::vertical, 12};
  arrange(arrangement, rows);
  // Height is 20 + 12 + 30 + 12 + 10 = 84, with rows at 0, 32 and 74. The width follows the widest
  // row, 150, and every row is stretched to it.
  EXPECT_EQ(engine.frame(*stack), Rect(10, 10, 150, 84));
  EXPECT_EQ(engine.frame(*rows[0]), Rect(0, 0, 150, 20));
  EXPECT_EQ(engine.frame(*rows[1]), Rect(0, 32, 150, 30));
  EXPECT_EQ(engine.frame(*rows[2]), Rect(0, 74, 150, 10));

  rows[1]->hidden = true;
  arrange(arrangement, rows);
  // The hidden middle row is skipped: height becomes 20 + 12 + 10 = 42, width drops to 100, row 2
  // moves up to 32, and the hidden row is left at the origin.
  EXPECT_EQ(engine.frame(*stack), Rect(10, 10, 100, 42));
  EXPECT_EQ(engine.frame(*rows[2]), Rect(0, 32, 100, 10));
  EXPECT_EQ(engine.frame(*rows[1]).origin, platform::gfx::Point{});

  for (auto& row : rows)
    row->hidden = true;
  arrange(arrangement, rows);
  // With every row hidden, the stack collapses to zero height.
  EXPECT_EQ(engine.frame(*stack).size.height, 0);
}

TEST_F(StackTest, FillEquallySharesTheLengthAfterSpacing) {
  root->addConstraint(LayoutConstraint::make(stack, LayoutAttribute::width, Relation::equal, 300));
  root->addConstraint(LayoutConstraint::make(stack, LayoutAttribute::height, Relation::equal, 50));
  auto tiles = items({{noIntrinsicMetric, noIntrinsicMetric}, {40, 10}, {noIntrinsicMetric, 5}});
  // With the stack fixed at 300 by 50, each tile gets (300 - 2 * 6) / 3 = 96 and starts at 0, 102
  // or 204. The tiles' own intrinsic widths are ignored, and each tile fills the height.
  arrange({LayoutAxis::horizontal, 6, StackDistribution::fillEqually}, tiles);
  EXPECT_EQ(engine.frame(*tiles[0]), Rect(0, 0, 96, 50));
  EXPECT_EQ(engine.frame(*tiles[1]), Rect(102, 0, 96, 50));
  EXPECT_EQ(engine.frame(*tiles[2]), Rect(204, 0, 96, 50));
}

// The short item's expected top and height under one alignment.
struct AlignmentCase {
  StackAlignment alignment;
  double shortTop, shortHeight;
};

std::string alignmentName(const testing::TestParamInfo<AlignmentCase>& info) {
  // Indexed by the enum's integer value, so the names must stay in the enum's order.
  static const char* const names[] = {"fill", "leading", "center", "trailing"};
  return names[static_cast<int>(info.param.alignment)];
}

class StackAlignmentTest : public StackTest, public testing::WithParamInterface<AlignmentCase> {};

TEST_P(StackAlignmentTest, PlacesItemsAcrossTheAxis) {
  auto pair = items({{10, 20}, {10, 40}});
  arrange({LayoutAxis::horizontal, 0, StackDistribution::fill, GetParam().alignment}, pair);
  // Items of 10 by 20 and 10 by 40 side by side make a 20 by 40 stack. Within those 40, the
  // 20-point item is either stretched or placed at 0, 10 or 20.
  EXPECT_EQ(engine.frame(*stack), Rect(10, 10, 20, 40));
  EXPECT_EQ(engine.frame(*pair[0]), Rect(0, GetParam().shortTop, 10, GetParam().shortHeight));
  EXPECT_EQ(engine.frame(*pair[1]), Rect(10, 0, 10, 40));
}

INSTANTIATE_TEST_SUITE_P(Table, StackAlignmentTest,
                         testing::Values(AlignmentCase{StackAlignment::fill, 0, 40},
                                         AlignmentCase{StackAlignment::leading, 0, 20},
                                         AlignmentCase{StackAlignment::center, 10, 20},
                                         AlignmentCase{StackAlignment::trailing, 20, 20}),
                         alignmentName);
