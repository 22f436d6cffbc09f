/*
 * Tests the parser that turns visual format strings into layout constraints, covering the frames
 * valid formats produce, the exact constraints of a simple format, alignment options, and errors
 * for malformed input. The fixture lays out two children, a and b, in a 375 by 800 root, with
 * named views and metrics for formats to refer to. Its layout call adds a format's constraints and
 * then, on the other axis, weak priority-1 constraints that put each item at 0 with size 1.
 * Cross-axis frames therefore come out as 0 and 1 unless something stronger decides them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/layout/LayoutError.h"
#include "platform/ui/layout/VisualFormat.h"
#include "tests/platform/ui/layout/TestItem.h"

using namespace platform::ui::layout;
using platform::gfx::Rect;
using test::TestItem;

namespace {

struct Fixture {
  std::shared_ptr<TestItem> root = TestItem::make("root", Rect(0, 0, 375, 800));
  std::shared_ptr<TestItem> a = root->addChild("a");
  std::shared_ptr<TestItem> b = root->addChild("b");
  LayoutViews views{{"a", a}, {"b", b}};
  LayoutMetrics metrics{{"gap", 15}, {"side", 100}, {"strong", 750}};

  // Adds a format's constraints (and ones that fix what it leaves open) and lays out.
  void layout(const std::string& format, LayoutFormatOptions options = LayoutFormatOptions::none) {
    auto result = constraintsWithVisualFormat(format, options, metrics, views);
    // An ASSERT in a void helper returns early, so a parse error stops this layout before anything
    // is added.
    ASSERT_FALSE(result.error) << result.error->description();
    root->addConstraints(result.constraints);
    // The axis is vertical whenever "V:" appears anywhere in the format, which also covers formats
    // with leading spaces.
    const LayoutAxis axis =
        format.find("V:") != std::string::npos ? LayoutAxis::vertical : LayoutAxis::horizontal;
    const std::string cross = axis == LayoutAxis::vertical ? "H:" : "V:";
    for (const char* name : {"a", "b"}) {
      auto fix = constraintsWithVisualFormat(cross + "|-(0@1)-[" + name + "(==1@1)]",
                                             LayoutFormatOptions::none, {}, views);
      root->addConstraints(fix.constraints);
    }
    auto pass = engine.update(*root);
    for (const auto& error : pass.errors)
      ADD_FAILURE() << error.description();
  }

  LayoutEngine engine;
};

struct FrameCase {
  std::string name;
  std::string format;
  Rect a, b;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.format;
}

}  // namespace

class VisualFormatFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(VisualFormatFrames, LaysOut) {
  Fixture f;
  // A length the format leaves open falls back to b's intrinsic size: 30 along x, or 1 along y.
  f.b->intrinsic = platform::gfx::Size{30, 1};
  f.layout(GetParam().format);
  EXPECT_EQ(f.engine.frame(*f.a), GetParam().a);
  // b is only checked when the format names it.
  if (GetParam().format.find("b") != std::string::npos) {
    EXPECT_EQ(f.engine.frame(*f.b), GetParam().b);
  }
}

// Standard spacing is 20 to an edge and 8 between items. |-[a]-| gives 375 - 40 = 335, and b after
// a 100-wide a starts at 20 + 100 + 8 = 128 and stretches to 355. Equal widths between gaps of 10,
// 15 and 10 split 340 into 170 each. A too-wide a (400) keeps the required >= 30 and breaks the
// 750 trailing gap. Flush a + b - 5 = 375 with a capped at 120 makes the 750 b == 200 give way to
// 260, starting at 115. <=8 with >=8 forces a top gap of exactly 8.
INSTANTIATE_TEST_SUITE_P(
    Table, VisualFormatFrames,
    testing::Values(
        FrameCase{"flushHorizontal", "H:|[a]|", Rect(0, 0, 375, 1), {}},
        FrameCase{"flushVertical", "V:|[a]|", Rect(0, 0, 1, 800), {}},
        FrameCase{"standardToTheEdges", "|-[a]-|", Rect(20, 0, 335, 1), {}},
        FrameCase{"fixedWidthThenStandard", "H:|-[a(==100)]-[b]-|", Rect(20, 0, 100, 1),
                  Rect(128, 0, 227, 1)},
        FrameCase{"metricGapAndEqualWidths", "H:|-10-[a]-(gap)-[b(==a)]-10-|", Rect(10, 0, 170, 1),
                  Rect(195, 0, 170, 1)},
        FrameCase{"metricWidth", "H:|[a(side)][b]", Rect(0, 0, 100, 1), Rect(100, 0, 30, 1)},
        FrameCase{
            "lowPriorityTrailingGap", "H:|-(>=30)-[a(==50)]-(10@750)-|", Rect(315, 0, 50, 1), {}},
        FrameCase{
            "lowPriorityGapGivesWay", "H:|-(>=30)-[a(==400)]-(10@750)-|", Rect(30, 0, 400, 1), {}},
        FrameCase{"rangeAndNegativeGap", "H:|[a(>=100,<=120)]-(-5)-[b(==200@strong)]|",
                  Rect(0, 0, 120, 1), Rect(115, 0, 260, 1)},
        FrameCase{"rangeGapVertical", "V:|-(<=8,>=8)-[a(==40)]-0-[b]", Rect(0, 8, 1, 40),
                  Rect(0, 48, 30, 1)},
        FrameCase{"spacesAnywhere", " V: | - [a] - | ", Rect(0, 20, 1, 760), {}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(VisualFormat, FlushEdgesGiveTheTwoPlainConstraints) {
  Fixture f;
  auto result = constraintsWithVisualFormat("|[a]|", LayoutFormatOptions::none, {}, f.views);
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.constraints.size(), 2u);
  const auto& leading = *result.constraints[0];
  EXPECT_EQ(leading.firstItem(), f.a);
  EXPECT_EQ(leading.firstAttribute(), LayoutAttribute::leading);
  EXPECT_EQ(leading.secondItem(), f.root);
  EXPECT_EQ(leading.secondAttribute(), LayoutAttribute::leading);
  // The trailing edge puts the root first: root.trailing = a.trailing.
  const auto& trailing = *result.constraints[1];
  EXPECT_EQ(trailing.firstItem(), f.root);
  EXPECT_EQ(trailing.secondItem(), f.a);
  EXPECT_EQ(trailing.secondAttribute(), LayoutAttribute::trailing);
  for (const auto& c : result.constraints) {
    EXPECT_EQ(c->relation(), Relation::equal);
    EXPECT_EQ(c->multiplier(), 1);
    EXPECT_EQ(c->constant(), 0);
    EXPECT_EQ(c->priority(), priority::required);
    // Returned constraints are not active until they are added to an item.
    EXPECT_FALSE(c->isActive());
  }
}

TEST(VisualFormat, AlignsAllAcrossTheDirection) {
  Fixture f;
  // a's vertical placement is fixed separately, at y = 5 with height 10.
  auto top = constraintsWithVisualFormat("V:|-5-[a(==10)]", LayoutFormatOptions::none, {}, f.views);
  f.root->addConstraints(top.constraints);
  // alignAllTop and alignAllBottom tie b's top and bottom to a's, overriding the weak cross-axis
  // fix, so b lands at y = 5 with height 10.
  f.layout("H:|[a(==50)][b(==60)]",
           LayoutFormatOptions::alignAllTop | LayoutFormatOptions::alignAllBottom);
  EXPECT_EQ(f.engine.frame(*f.b), Rect(50, 5, 60, 10));

  auto along =
      constraintsWithVisualFormat("H:[a][b]", LayoutFormatOptions::alignAllLeft, {}, f.views);
  ASSERT_TRUE(along.error);
  EXPECT_TRUE(along.constraints.empty());
  // An option bit outside the known set is also an error.
  auto unknown = constraintsWithVisualFormat("H:[a][b]", static_cast<LayoutFormatOptions>(1u << 20),
                                             {}, f.views);
  EXPECT_TRUE(unknown.error);
}

TEST(VisualFormat, MalformedFormatsAreErrorsWithAMessage) {
  Fixture f;
  // These entries make otherwise well-formed formats fail: an item with no superitem next to an
  // edge, a null view, and a NaN metric.
  auto orphan = TestItem::make("orphan");
  f.views["orphan"] = orphan;
  f.views["null"] = nullptr;
  f.metrics["bad"] = std::numeric_limits<double>::quiet_NaN();
  // The list covers empty and direction-only strings, unclosed and unbalanced brackets, dangling
  // connections, missing values, priorities 0 and 1001, unknown names, trailing text, a non-ASCII
  // name, an embedded NUL, 1e400, a hundred-digit number, and 100000-character runs of brackets.
  const std::string bad[] = {"",
                             "H:",
                             "V:",
                             "|",
                             "||",
                             "[",
                             "[a",
                             "[]",
                             "[a]-",
                             "-[a]",
                             "[a]--[b]",
                             "[a](==10)",
                             "[a(==)]",
                             "[a(==10@)]",
                             "[a(==10@0)]",
                             "[a(==10@1001)]",
                             "[a(==10@nosuch)]",
                             "[a(==nosuch)]",
                             "[a]-(missing)-[b]",
                             "[a]-(a)-[b]",
                             "[zz]",
                             "[null]",
                             "H:|[a]|x",
                             "X:[a]",
                             "[a]-1e400-[b]",
                             "[a(==10,)]",
                             "[a(bad)]",
                             "[a]-bad-[b]",
                             "[a(==5@bad)]",
                             "[a(==10",
                             "[a]-(10-[b]",
                             "[a]-10[b]",
                             "|[orphan]",
                             "[orphan]-|",
                             "[\xc3\xa4]",
                             std::string("[a\0]", 4),
                             "[a]]",
                             "[a]|[b]",
                             "[a(" + std::string(100, '9') + ")]",
                             "[a]" + std::string(100000, '('),
                             std::string(100000, '[')};
  for (const std::string& format : bad) {
    auto result =
        constraintsWithVisualFormat(format, LayoutFormatOptions::none, f.metrics, f.views);
    // Each entry must fail as malformedVisualFormat with a non-empty message shorter than 400
    // characters, even for the 100000-character inputs, and must return no constraints.
    ASSERT_TRUE(result.error) << format;
    EXPECT_EQ(result.error->code, static_cast<int>(LayoutErrorCode::malformedVisualFormat));
    EXPECT_FALSE(result.error->localizedDescription.empty());
    EXPECT_LT(result.error->localizedDescription.size(), 400u);
    EXPECT_TRUE(result.constraints.empty());
  }
  auto missing =
      constraintsWithVisualFormat("[a]-(missing)-[b]", LayoutFormatOptions::none, {}, f.views);
  // The message names the missing metric.
  EXPECT_NE(missing.error->localizedDescription.find("missing"), std::string::npos);
}

TEST(VisualFormat, LongValidFormatsStayLinear) {
  Fixture f;
  // Repeats a gap of 2 to 4 at priority 10 followed by a, 5000 times. The first gap meets the
  // leading edge.
  std::string format = "|";
  for (int i = 0; i < 5000; ++i)
    format += "-(>=2,<=4@10)-[a]";
  auto result = constraintsWithVisualFormat(format, LayoutFormatOptions::none, f.metrics, f.views);
  ASSERT_FALSE(result.error);
  // Each two-bound gap gives two constraints: 4999 gaps between views times 2 is 9998, plus 2 for
  // the gap at the edge.
  EXPECT_EQ(result.constraints.size(), 5000u * 2 - 2 + 2);
}
