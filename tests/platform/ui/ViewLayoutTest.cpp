/*
 * Exercises anchor, item-attribute and visual-format constraints on real views, then reads the
 * frames that the layout pass produces. anchorEdges activates constraints the way SDK screens do
 * and asserts that each activation succeeds, while the fixture supplies a 300 by 400 root with one
 * child. Further tests cover where constraints get installed, and what happens to them when a view
 * leaves its superview. They also cover conflict reporting, intrinsic sizes under hugging and
 * compression priorities, how often updateConstraints and layoutSubviews run, and fitting sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/foundation/Console.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/layout/VisualFormat.h"

namespace platform::ui {
namespace {

using layout::LayoutAnchor;
using layout::LayoutAttribute;
using layout::LayoutConstraint;
using layout::Relation;

// Anchors are optional, so a caller can pin only some edges. Paddings are given as positive
// insets, and anchorEdges flips their sign for bottom and trailing.
struct Edges {
  std::optional<LayoutAnchor> top = {}, bottom = {}, leading = {}, trailing = {};
  double paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  std::optional<double> width = {}, height = {};
};

// Pins a view's edges the way screens of the SDK do: each given anchor or size, in order.
void anchorEdges(View& view, const Edges& e) {
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  std::vector<std::shared_ptr<LayoutConstraint>> made;
  if (e.top)
    made.push_back(view.topAnchor().constraintEqualTo(*e.top, e.paddingTop));
  // Negated so that a padding insets the view: with paddingBottom 10, the view's bottom sits 10
  // above the superview's bottom.
  if (e.bottom)
    made.push_back(view.bottomAnchor().constraintEqualTo(*e.bottom, -e.paddingBottom));
  if (e.leading)
    made.push_back(view.leadingAnchor().constraintEqualTo(*e.leading, e.paddingLeft));
  if (e.trailing)
    made.push_back(view.trailingAnchor().constraintEqualTo(*e.trailing, -e.paddingRight));
  if (e.width)
    made.push_back(view.widthAnchor().constraintEqualToConstant(*e.width));
  if (e.height)
    made.push_back(view.heightAnchor().constraintEqualToConstant(*e.height));
  // All constraints are built first and then activated in order. setActive returns an optional
  // error, which must be empty.
  for (auto& c : made)
    EXPECT_FALSE(c->setActive(true).has_value());
}

// The root is 300 by 400. child is added in SetUp, so it is already in root's tree before any test
// pins it.
class ViewLayoutTest : public testing::Test {
 protected:
  std::shared_ptr<View> root = View::make({0, 0, 300, 400});
  std::shared_ptr<View> child = View::make();
  void SetUp() override { root->addSubview(child); }
};

// Constraints that relate child to root go on root, their shared ancestor. The width and height
// mention only child, so they go on child itself. The resulting frame has leading 7, top 5 and
// size 40 by 30.
TEST_F(ViewLayoutTest, TopAndLeadingAloneInstallTwoConstraintsOnTheSuperview) {
  anchorEdges(*child, {.top = root->topAnchor(),
                       .leading = root->leadingAnchor(),
                       .paddingTop = 5,
                       .paddingLeft = 7,
                       .width = 40,
                       .height = 30});
  ASSERT_EQ(root->constraints().size(), 2u);
  EXPECT_EQ(child->constraints().size(), 2u);  // the sizes concern the child alone
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), gfx::Rect(7, 5, 40, 30));
}

TEST_F(ViewLayoutTest, PaddingsInsetAllFourEdges) {
  anchorEdges(*child, {.top = root->topAnchor(),
                       .bottom = root->bottomAnchor(),
                       .leading = root->leadingAnchor(),
                       .trailing = root->trailingAnchor(),
                       .paddingTop = 10,
                       .paddingBottom = 10,
                       .paddingLeft = 12,
                       .paddingRight = 12});
  root->layoutIfNeeded();
  // Width is 300 - 12 - 12 = 276, and height is 400 - 10 - 10 = 380.
  EXPECT_EQ(child->frame(), gfx::Rect(12, 10, 276, 380));
}

// No size constraint is given, so the label takes its intrinsic size. Centred in a 300 by 400
// root, its center is (150, 200).
TEST_F(ViewLayoutTest, CentredAtItsIntrinsicSizeAndConstantsStayMutable) {
  auto label = Label::make();
  label->setText("Centred");
  root->addSubview(label);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  auto x = label->centerXAnchor().constraintEqualTo(root->centerXAnchor());
  auto y = label->centerYAnchor().constraintEqualTo(root->centerYAnchor());
  LayoutConstraint::activate({x, y});
  root->layoutIfNeeded();
  const gfx::Size natural = label->intrinsicContentSize();
  EXPECT_EQ(label->bounds().size, natural);
  EXPECT_EQ(label->center(), (gfx::Point{150, 200}));
  // Changing the constant of an active constraint marks root as needing layout. The next pass
  // moves the centre up by 50, to y 150.
  y->setConstant(-50);
  EXPECT_TRUE(root->needsLayout());
  root->layoutIfNeeded();
  EXPECT_EQ(label->center(), (gfx::Point{150, 150}));
}

// Builds constraints from item, attribute, relation, multiplier and constant, then installs them
// by hand: leading 4 and top 6 go on root, while width and height go on child.
TEST_F(ViewLayoutTest, ItemAttributeConstraintsOnChosenViews) {
  child->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addConstraint(LayoutConstraint::make(child, LayoutAttribute::leading, Relation::equal, root,
                                             LayoutAttribute::leading, 1, 4));
  root->addConstraint(LayoutConstraint::make(child, LayoutAttribute::top, Relation::equal, root,
                                             LayoutAttribute::top, 1, 6));
  auto width = LayoutConstraint::make(child, LayoutAttribute::width, Relation::equal, 100);
  child->addConstraint(width);
  child->addConstraint(LayoutConstraint::make(child, LayoutAttribute::height, Relation::equal, 20));
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), gfx::Rect(4, 6, 100, 20));
  width->setConstant(140);
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), gfx::Rect(4, 6, 140, 20));
  // The removal leaves child with only its height constraint.
  child->removeConstraint(width);
  EXPECT_EQ(child->constraints().size(), 1u);
}

TEST_F(ViewLayoutTest, VisualFormatFlushToTheSuperview) {
  child->setTranslatesAutoresizingMaskIntoConstraints(false);
  const layout::LayoutViews views{{"list", child}};
  // With no spacing between the bar and the view, each format pins the child flush to both edges
  // of its axis. Together the two formats make the child fill root's 300 by 400.
  for (const char* format : {"H:|[list]|", "V:|[list]|"}) {
    auto made =
        layout::constraintsWithVisualFormat(format, layout::LayoutFormatOptions::none, {}, views);
    ASSERT_FALSE(made.error.has_value()) << format;
    root->addConstraints(made.constraints);
  }
  root->layoutIfNeeded();
  EXPECT_EQ(child->frame(), gfx::Rect(0, 0, 300, 400));
}

// child's top and leading go on root, and so does inner's leading, because it reaches past child
// to root. child's sizes and inner's top-to-child constraint go on child.
TEST_F(ViewLayoutTest, RemovingAViewDropsOnlyTheConstraintsToOutside) {
  auto inner = View::make();
  child->addSubview(inner);
  anchorEdges(
      *child,
      {.top = root->topAnchor(), .leading = root->leadingAnchor(), .width = 50, .height = 50});
  anchorEdges(*inner, {.top = child->topAnchor(), .leading = root->leadingAnchor()});
  ASSERT_EQ(root->constraints().size(), 3u);
  // Detaching child drops the three constraints held by root, each of which ties something inside
  // child to root.
  child->removeFromSuperview();
  EXPECT_TRUE(root->constraints().empty());
  EXPECT_EQ(child->constraints().size(), 3u);  // its own sizes and the inner top stay
  child->layoutIfNeeded();                     // laid out on its own, no crash
}

// Widths of 40 and 60 are both required and cannot both hold. One is broken and logged once, and
// the second pass over the same constraints logs nothing new.
TEST_F(ViewLayoutTest, ConflictingRequiredConstraintsAreReportedOnceAndOneIsBroken) {
  foundation::ConsoleCapture console;
  anchorEdges(*child, {.leading = root->leadingAnchor(), .width = 40});
  child->widthAnchor().constraintEqualToConstant(60)->setActive(true);
  root->layoutIfNeeded();
  root->setNeedsLayout();
  root->layoutIfNeeded();
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("Unable to simultaneously satisfy constraints"),
            std::string::npos);
  const double width = child->bounds().width();
  // The test does not fix which constraint gives way, only that the width equals one of the two.
  EXPECT_TRUE(width == 40 || width == 60) << width;
}

// A label with unlimited lines is pinned to all four edges of a 120-wide cell. The label wraps at
// 120, and the cell takes the label's wrapped height, which is more than two lines tall.
TEST_F(ViewLayoutTest, AWrappedLabelGrowsItsContainer) {
  auto cell = View::make();
  root->addSubview(cell);
  auto label = Label::make();
  label->setNumberOfLines(0);
  label->setText("A label long enough to wrap over several lines in a narrow cell");
  cell->addSubview(label);
  anchorEdges(*cell, {.top = root->topAnchor(), .leading = root->leadingAnchor(), .width = 120});
  anchorEdges(*label, {.top = cell->topAnchor(),
                       .bottom = cell->bottomAnchor(),
                       .leading = cell->leadingAnchor(),
                       .trailing = cell->trailingAnchor()});
  root->layoutIfNeeded();
  EXPECT_EQ(label->bounds().width(), 120);
  EXPECT_EQ(label->bounds().height(), label->sizeThatFits({120, 0}).height);
  EXPECT_GT(cell->bounds().height(), 2 * label->font().lineHeight());
  EXPECT_EQ(cell->bounds().height(), label->bounds().height());
}

// name's horizontal compression resistance is lowered to 700, which makes it the label that gets
// squeezed: within 250 points, value keeps its intrinsic width and name takes the rest. When child
// is widened to 600 and value's hugging is lowered to 200, value stretches instead and name stays
// at its intrinsic width.
TEST_F(ViewLayoutTest, TheLowerCompressionResistanceGivesWayAndTheLowerHuggingGrows) {
  auto name = Label::make(), value = Label::make();
  name->setText("A fairly long name");
  value->setText("A fairly long value");
  for (const auto& label : {name, value})
    child->addSubview(label);
  anchorEdges(
      *child,
      {.top = root->topAnchor(), .leading = root->leadingAnchor(), .width = 250, .height = 20});
  anchorEdges(*name, {.top = child->topAnchor(), .leading = child->leadingAnchor()});
  anchorEdges(*value, {.top = child->topAnchor(), .trailing = child->trailingAnchor()});
  // value starts where name ends, so the two widths must add up to child's width.
  value->leadingAnchor().constraintEqualTo(name->trailingAnchor())->setActive(true);
  name->setContentCompressionResistancePriority(700, layout::LayoutAxis::horizontal);
  root->layoutIfNeeded();
  EXPECT_EQ(value->bounds().width(), value->intrinsicContentSize().width);
  EXPECT_EQ(name->bounds().width(), 250 - value->bounds().width());

  // front() is child's width constraint. anchorEdges for child ran before the labels' constraints,
  // some of which also land on child, and it activates width ahead of height.
  child->removeConstraint(child->constraints().front());  // the width
  child->widthAnchor().constraintEqualToConstant(600)->setActive(true);
  value->setContentHuggingPriority(200, layout::LayoutAxis::horizontal);
  root->layoutIfNeeded();
  EXPECT_EQ(name->bounds().width(), name->intrinsicContentSize().width);
  EXPECT_EQ(value->bounds().width(), 600 - name->bounds().width());
}

// Counts both kinds of pass. Its updateConstraints calls layoutIfNeeded from inside the constraint
// pass, so the tests also check that this re-entry neither loops nor doubles the counts.
class CountingView : public View {
 public:
  void updateConstraints() override {
    ++updates;
    layoutIfNeeded();  // re-entrant, as a control that measures its tree does
    View::updateConstraints();
  }
  void layoutSubviews() override {
    ++layouts;
    View::layoutSubviews();
  }
  int updates = 0;
  int layouts = 0;
};

// Even with no window, one layoutIfNeeded after setNeedsUpdateConstraints runs one update and one
// layout and clears the flag. A second call then does nothing.
TEST(ViewLayoutPasses, RunForAViewOutsideAWindowAndSettle) {
  auto view = std::make_shared<CountingView>();
  view->setFrame({0, 0, 10, 10});
  view->setNeedsUpdateConstraints();
  view->layoutIfNeeded();
  EXPECT_EQ(view->updates, 1);
  EXPECT_EQ(view->layouts, 1);
  EXPECT_FALSE(view->needsUpdateConstraints());
  view->layoutIfNeeded();
  EXPECT_EQ(view->updates, 1);
  EXPECT_EQ(view->layouts, 1);
}

// A parent that reads its subview's size in its own layout (a shadow path over a child, say)
// must see the size the solve gave, also when only the child's constraint changed.
TEST(ViewLayoutPasses, AParentLaysOutAgainWhenTheSolveMovesItsSubview) {
  auto parent = std::make_shared<CountingView>();
  parent->setFrame({0, 0, 100, 100});
  auto child = View::make();
  child->setTranslatesAutoresizingMaskIntoConstraints(false);
  parent->addSubview(child);
  const auto height = child->heightAnchor().constraintEqualToConstant(40);
  LayoutConstraint::activate({child->topAnchor().constraintEqualTo(parent->topAnchor()),
                              child->leftAnchor().constraintEqualTo(parent->leftAnchor()),
                              child->widthAnchor().constraintEqualToConstant(50), height});
  parent->layoutIfNeeded();
  const int before = parent->layouts;
  EXPECT_EQ(child->frame().height(), 40);

  // Only the child's own constraint changes. The solve resizes the child, which must trigger
  // exactly one more layoutSubviews on parent, and no further one once the layout has settled.
  height->setConstant(25);
  parent->layoutIfNeeded();
  EXPECT_EQ(child->frame().height(), 25);
  EXPECT_EQ(parent->layouts, before + 1);
  parent->layoutIfNeeded();
  EXPECT_EQ(parent->layouts, before + 1);
}

// Compressed fitting shrinks the cell to the label's intrinsic size plus the paddings: the text
// width + 20 + 20 and the text height + 10 + 10.
TEST(ViewLayoutFitting, ACompressedTemplateCellTakesItsSmallestSize) {
  auto cell = View::make();
  auto label = Label::make();
  label->setText("Row");
  cell->addSubview(label);
  cell->setTranslatesAutoresizingMaskIntoConstraints(false);
  anchorEdges(*label, {.top = cell->topAnchor(),
                       .bottom = cell->bottomAnchor(),
                       .leading = cell->leadingAnchor(),
                       .trailing = cell->trailingAnchor(),
                       .paddingTop = 10,
                       .paddingBottom = 10,
                       .paddingLeft = 20,
                       .paddingRight = 20});
  const gfx::Size text = label->intrinsicContentSize();
  EXPECT_EQ(cell->systemLayoutSizeFitting(View::layoutFittingCompressedSize),
            (gfx::Size{text.width + 40, text.height + 20}));
}

}  // namespace
}  // namespace platform::ui
