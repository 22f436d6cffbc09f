/*
 * Tests the constraint engine directly on TestItem trees rather than on views. Constraints are
 * activated first; engine.update then solves the tree under the given root and returns a pass with
 * its errors and a changed flag. engine.frame reads each item's solved frame in its superitem's
 * coordinates. The fixture's layout() turns every reported error into a test failure, so tests
 * that expect errors call engine.update themselves.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/layout/LayoutError.h"
#include "tests/platform/ui/layout/TestItem.h"

using namespace platform::ui::layout;
using platform::gfx::Rect;
using platform::gfx::Size;
using test::TestItem;
using A = LayoutAttribute;

namespace {

// Relates the same attribute on both items with multiplier 1. When activation succeeds, setActive
// returns a value that tests false.
std::shared_ptr<LayoutConstraint> pin(const std::shared_ptr<TestItem>& a, A attribute,
                                      const std::shared_ptr<TestItem>& b, double constant = 0) {
  auto c = LayoutConstraint::make(a, attribute, Relation::equal, b, attribute, 1, constant);
  EXPECT_FALSE(c->setActive(true));
  return c;
}

// A constant-only constraint on one item, with relation equal unless another relation is passed.
std::shared_ptr<LayoutConstraint> size(const std::shared_ptr<TestItem>& a, A attribute,
                                       double constant, Relation relation = Relation::equal) {
  auto c = LayoutConstraint::make(a, attribute, relation, constant);
  EXPECT_FALSE(c->setActive(true));
  return c;
}

class LayoutEngineTest : public testing::Test {
 protected:
  std::shared_ptr<TestItem> root = TestItem::make("root", Rect(0, 0, 375, 800));
  LayoutEngine engine;

  // Every error in the pass becomes a non-fatal test failure, and the pass is still returned so
  // callers can read its changed flag.
  LayoutEngine::Pass layout() {
    auto pass = engine.update(*root);
    for (const auto& error : pass.errors)
      ADD_FAILURE() << error.description();
    return pass;
  }
};

}  // namespace

// box is 375 - 10 - 10 = 355 wide and 44 tall, at (10, 20). inner is 40 wide and 0.5 × 44 = 22
// tall, centred at (177.5, 22) in box, so its origin is (157.5, 11). The root's own frame comes
// back unchanged.
TEST_F(LayoutEngineTest, PinsEdgesAndGivesFramesInSuperitemCoordinates) {
  root->frame = Rect(5, 7, 375, 800);
  auto box = root->addChild("box");
  pin(box, A::leading, root, 10);
  pin(box, A::trailing, root, -10);
  pin(box, A::top, root, 20);
  size(box, A::height, 44);
  auto inner = box->addChild("inner");
  pin(inner, A::centerX, box);
  pin(inner, A::centerY, box);
  size(inner, A::width, 40);
  auto half = LayoutConstraint::make(inner, A::height, Relation::equal, box, A::height, 0.5);
  ASSERT_FALSE(half->setActive(true));
  // The ratio constraint relates inner to its superitem box, so it is installed on box.
  EXPECT_EQ(half->installedOn(), box.get());
  layout();
  EXPECT_EQ(engine.frame(*root), Rect(5, 7, 375, 800));
  EXPECT_EQ(engine.frame(*box), Rect(10, 20, 355, 44));
  EXPECT_EQ(engine.frame(*inner), Rect(157.5, 11, 40, 22));
}

// value begins 8 points after name and reaches root's trailing edge. Its lower hugging lets it
// stretch to 375 - 108 = 267, while name holds its intrinsic 100.
TEST_F(LayoutEngineTest, IntrinsicSizesHugAndResistAtTheirPriorities) {
  auto name = root->addChild("name");
  auto value = root->addChild("value");
  name->intrinsic = Size{100, 20};
  value->intrinsic = Size{60, 20};
  value->setContentHuggingPriority(200, LayoutAxis::horizontal);
  pin(name, A::leading, root);
  pin(name, A::top, root);
  auto gap = LayoutConstraint::make(value, A::leading, Relation::equal, name, A::trailing, 1, 8);
  ASSERT_FALSE(gap->setActive(true));
  pin(value, A::trailing, root);
  pin(value, A::top, root);
  layout();
  EXPECT_EQ(engine.frame(*name), Rect(0, 0, 100, 20));
  EXPECT_EQ(engine.frame(*value), Rect(108, 0, 267, 20));

  // A narrower root squeezes the item that resists less.
  name->setContentCompressionResistancePriority(760, LayoutAxis::horizontal);
  // With only 120 points, name keeps its 100 at resistance 760, and value shrinks to 120 - 108 =
  // 12.
  root->frame = Rect(0, 0, 120, 800);
  layout();
  EXPECT_EQ(engine.frame(*name), Rect(0, 0, 100, 20));
  EXPECT_EQ(engine.frame(*value), Rect(108, 0, 12, 20));
}

TEST_F(LayoutEngineTest, ChangedConstantsReSolveAndEqualOnesChangeNothing) {
  auto list = root->addChild("list");
  auto x = pin(list, A::leading, root);
  auto y = pin(list, A::top, root);
  auto width = size(list, A::width, 0);
  auto height = size(list, A::height, 0);
  layout();
  // The items' changes counters grow when a constraint change reaches them. Setting constants to
  // the values they already hold must leave the counters untouched.
  const int changesBefore = root->changes + list->changes;
  x->setConstant(0);
  height->setConstant(0);
  EXPECT_EQ(root->changes + list->changes, changesBefore);
  EXPECT_FALSE(layout().changed);

  x->setConstant(87.5);
  y->setConstant(312);
  width->setConstant(200);
  height->setConstant(176);
  EXPECT_GT(root->changes + list->changes, changesBefore);
  EXPECT_TRUE(layout().changed);
  EXPECT_EQ(engine.frame(*list), Rect(87.5, 312, 200, 176));

  // While x is inactive, its new constant is stored but not used. On reactivation the origin moves
  // to 5 and the size is kept.
  x->setActive(false);
  EXPECT_FALSE(x->isActive());
  x->setConstant(5);
  layout();
  EXPECT_EQ(engine.frame(*list).size, (Size{200, 176}));
  ASSERT_FALSE(x->setActive(true));
  layout();
  EXPECT_EQ(engine.frame(*list).origin.x, 5);
}

// Two required widths, 40 and 50, conflict. The first pass reports one unsatisfiable error that
// names the identifier and the constraint, and it keeps 40. The next pass stays silent.
TEST_F(LayoutEngineTest, BreaksAConflictingConstraintOnceAndTriesItAgainWhenItChanges) {
  auto box = root->addChild("box");
  pin(box, A::leading, root);
  pin(box, A::top, root);
  size(box, A::height, 10);
  size(box, A::width, 40);
  auto wider = size(box, A::width, 50);
  wider->setIdentifier("wider");
  auto first = engine.update(*root);
  ASSERT_EQ(first.errors.size(), 1u);
  EXPECT_EQ(first.errors[0].code, static_cast<int>(LayoutErrorCode::unsatisfiableConstraint));
  EXPECT_NE(first.errors[0].localizedDescription.find("wider: box.width == 50"), std::string::npos);
  EXPECT_EQ(engine.frame(*box), Rect(0, 0, 40, 10));
  EXPECT_TRUE(engine.update(*root).errors.empty());

  // Setting 40 makes wider agree with the other width. Setting 60 counts as a new conflict: it is
  // reported once more, then stays quiet, with the width back at 40.
  wider->setConstant(40);  // now redundant, so it fits
  layout();
  wider->setConstant(60);  // breaks again, at its new constant
  EXPECT_EQ(engine.update(*root).errors.size(), 1u);
  EXPECT_TRUE(engine.update(*root).errors.empty());
  EXPECT_EQ(engine.frame(*box), Rect(0, 0, 40, 10));
}

// backView is adopted with its own frame rather than created by addChild, and that frame is kept.
// The spinner, pinned to backView's centre, sits at ((100 - 20) / 2, (50 - 20) / 2) = (40, 15).
// After the resize it sits at (20, 20) inside a 60 by 60 frame.
TEST_F(LayoutEngineTest, AutoresizingItemsKeepTheirFrames) {
  auto backView = TestItem::make("backView", Rect(10, 10, 100, 50));
  root->adopt(backView);
  auto spinner = backView->addChild("spinner");
  spinner->intrinsic = Size{20, 20};
  pin(spinner, A::centerX, backView);
  pin(spinner, A::centerY, backView);
  layout();
  EXPECT_EQ(engine.frame(*backView), Rect(10, 10, 100, 50));
  EXPECT_EQ(engine.frame(*spinner), Rect(40, 15, 20, 20));
  backView->frame = Rect(0, 0, 60, 60);
  layout();
  EXPECT_EQ(engine.frame(*spinner), Rect(20, 20, 20, 20));
}

TEST_F(LayoutEngineTest, ReportsConstraintsWhoseItemsAreGoneOrElsewhere) {
  auto stranger = TestItem::make("stranger");
  auto box = root->addChild("box");
  auto across = LayoutConstraint::make(box, A::width, Relation::equal, stranger, A::width);
  // stranger shares no tree with box, so activation fails. Adding the constraint to root by hand
  // still gets it reported, exactly once.
  EXPECT_TRUE(across->setActive(true));
  root->addConstraint(across);  // installed by hand on the wrong tree
  auto pass = engine.update(*root);
  ASSERT_EQ(pass.errors.size(), 1u);
  EXPECT_NE(pass.errors[0].localizedDescription.find("stranger"), std::string::npos);

  // A constraint to an item that leaves the tree stops counting, and counts again on its return.
  auto source = root->addChild("source");
  size(source, A::width, 40);
  auto follower = root->addChild("follower");
  // The low-priority width of 10 is what follower falls back to while its required tie to source
  // cannot count.
  size(follower, A::width, 10, Relation::equal)->setPriority(priority::defaultLow);
  auto follows = pin(follower, A::width, source);
  EXPECT_TRUE(engine.update(*root).errors.empty());  // the stranger was reported once
  EXPECT_EQ(engine.frame(*follower).size.width, 40);
  // With source out of the tree, follows is reported once and then ignored. Once source is adopted
  // again, follower's width returns to 40.
  root->removeChild(source);
  EXPECT_EQ(engine.update(*root).errors.size(), 1u);
  EXPECT_TRUE(engine.update(*root).errors.empty());
  EXPECT_EQ(engine.frame(*follower).size.width, 10);
  root->adopt(source);
  EXPECT_TRUE(engine.update(*root).errors.empty());
  EXPECT_EQ(engine.frame(*follower).size.width, 40);

  // The item is made on the spot and belongs to no tree, so activation fails and no solver
  // constraint exists for it.
  auto gone = LayoutConstraint::make(TestItem::make("gone"), A::width, Relation::equal, 3);
  EXPECT_TRUE(gone->setActive(true));
  EXPECT_FALSE(gone->solverConstraint());
}

TEST(LayoutEngine, FittingSizeIsTheSmallestTheConstraintsAllow) {
  auto cell = TestItem::make("cell", Rect(0, 0, 320, 44));
  auto label = cell->addChild("label");
  label->intrinsic = Size{80, 17};
  pin(label, A::top, cell, 10);
  pin(label, A::bottom, cell, -10);
  pin(label, A::leading, cell, 12);
  pin(label, A::trailing, cell, -12);
  // The smallest size is the label's intrinsic 80 by 17 plus 12 + 12 across and 10 + 10 down,
  // which gives 104 by 37. Once the label must be at least 150 wide, the width becomes 150 + 24 =
  // 174.
  EXPECT_EQ(LayoutEngine::fittingSize(*cell, Size{}), (Size{104, 37}));
  auto atLeast = size(label, A::width, 150, Relation::greaterThanOrEqual);
  EXPECT_EQ(LayoutEngine::fittingSize(*cell, Size{}), (Size{174, 37}));
  // The cell's own frame is left alone.
  LayoutEngine engine;
  // A normal update keeps the cell's 320 by 44 frame instead, and the label fills it less the
  // insets: 320 - 24 = 296 wide and 44 - 20 = 24 tall.
  engine.update(*cell);
  EXPECT_EQ(engine.frame(*cell), Rect(0, 0, 320, 44));
  EXPECT_EQ(engine.frame(*label), Rect(12, 10, 296, 24));
}
