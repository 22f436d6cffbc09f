/*
 * Pins down how View::hitTest picks the view for a point: which property changes make a view and
 * its subviews invisible to touches, that the frontmost and deepest view wins, that subviews
 * outside their superview's bounds are missed, and how overrides and transforms take part. The
 * parameterised suite applies one Blocker to a middle view and checks one point over its child and
 * one over the view itself. The other tests build small trees by hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using gfx::Rect;

// One hit-test rule: a name for the generated test, a function that changes the panel, and whether
// the change should stop touches from reaching the panel and its child.
struct Blocker {
  const char* name;
  void (*apply)(View&);
  bool blocks;
};

class HitTest : public ::testing::TestWithParam<Blocker> {};

TEST_P(HitTest, ViewAndItsSubviewsTakeNoTouchesWhenBlocked) {
  auto root = View::make(Rect(0, 0, 300, 300));
  auto panel = View::make(Rect(50, 50, 200, 200));
  auto child = View::make(Rect(10, 10, 50, 50));
  root->addSubview(panel);
  panel->addSubview(child);
  GetParam().apply(*panel);
  // (70,70) in root is (20,20) in the panel, inside the child at (10,10,50,50). (200,200) is
  // (150,150) in the panel, outside the child.
  auto onChild = root->hitTest({70, 70}, nullptr);
  auto onPanel = root->hitTest({200, 200}, nullptr);
  if (GetParam().blocks) {
    // When the panel is blocked, the search skips the whole panel branch and falls back to root,
    // which contains both points.
    EXPECT_EQ(onChild, root);
    EXPECT_EQ(onPanel, root);
  } else {
    EXPECT_EQ(onChild, child);
    EXPECT_EQ(onPanel, panel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HitTest,
    ::testing::Values(Blocker{"hidden", [](View& v) { v.setHidden(true); }, true},
                      Blocker{"alpha0", [](View& v) { v.setAlpha(0); }, true},
                      Blocker{"alphaBelowThreshold", [](View& v) { v.setAlpha(0.009); }, true},
                      Blocker{"alphaAtThreshold", [](View& v) { v.setAlpha(0.01); }, false},
                      Blocker{"interactionOff", [](View& v) { v.setUserInteractionEnabled(false); },
                              true},
                      Blocker{"clearBackground",
                              [](View& v) { v.setBackgroundColor(gfx::Color::clear()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitTestOrder, FrontmostDeepestViewWinsAndPointsOutsideBoundsMiss) {
  auto root = View::make(Rect(0, 0, 300, 300));
  auto back = View::make(Rect(0, 0, 200, 200));
  auto front = View::make(Rect(100, 100, 200, 200));
  auto outside = View::make(Rect(20, 210, 40, 40));  // below `back`, inside `root`
  root->addSubview(back);
  root->addSubview(front);
  back->addSubview(outside);
  EXPECT_EQ(root->hitTest({150, 150}, nullptr), front);
  EXPECT_EQ(root->hitTest({50, 50}, nullptr), back);
  // (400,10) lies outside root itself, so no view is returned at all, not even root.
  EXPECT_EQ(root->hitTest({400, 10}, nullptr), nullptr);
  // Bringing back to the front reverses the overlap in the square from 100 to 200, so the same
  // point now reaches back.
  root->bringSubviewToFront(back);
  EXPECT_EQ(root->hitTest({150, 150}, nullptr), back);
  // Outside its superview's bounds a subview takes no touch, even though it is drawn.
  EXPECT_EQ(root->hitTest({30, 220}, nullptr), root);
}

TEST(HitTestOrder, LabelsAndImageViewsTakeNoTouchesByDefault) {
  auto root = View::make(Rect(0, 0, 100, 100));
  auto label = Label::make(Rect(0, 0, 50, 50));
  auto image = ImageView::make(Rect(50, 0, 50, 50));
  root->addSubview(label);
  root->addSubview(image);
  // Both the label and the image view are expected to start with user interaction off, so both
  // points fall through to root.
  EXPECT_EQ(root->hitTest({10, 10}, nullptr), root);
  EXPECT_EQ(root->hitTest({60, 10}, nullptr), root);
  label->setUserInteractionEnabled(true);
  EXPECT_EQ(root->hitTest({10, 10}, nullptr), label);
}

// A view that passes touches on its own background to the views behind it.
class PassThroughView : public View {
 public:
  // Runs the base search, then drops the result only when it is the overlay itself. Its subviews
  // still take touches, while its own area passes through to the views behind it.
  std::shared_ptr<View> hitTest(gfx::Point point, const Event* event) override {
    auto hit = View::hitTest(point, event);
    return hit.get() == this ? nullptr : hit;
  }
};

TEST(HitTestOrder, OverriddenHitTestReturningNothingSendsTheTouchBehind) {
  auto root = View::make(Rect(0, 0, 100, 100));
  auto behind = View::make(Rect(0, 0, 100, 100));
  auto overlay = std::make_shared<PassThroughView>();
  overlay->setFrame(Rect(0, 0, 100, 100));
  auto button = View::make(Rect(0, 0, 20, 20));
  root->addSubview(behind);
  root->addSubview(overlay);
  overlay->addSubview(button);
  // (50,50) misses the button, so the overlay returns null and the search goes on to the earlier
  // sibling behind it.
  EXPECT_EQ(root->hitTest({50, 50}, nullptr), behind);
  EXPECT_EQ(root->hitTest({10, 10}, nullptr), button);
}

TEST(HitTestOrder, TransformsAndConversionsAgree) {
  auto window = testing::makeKeyWindow();
  auto box = View::make(Rect(100, 100, 100, 100));
  auto inner = View::make(Rect(10, 20, 30, 30));
  window->addSubview(box);
  box->addSubview(inner);
  EXPECT_EQ(inner->convert(gfx::Point{0, 0}, nullptr), (gfx::Point{110, 120}));
  EXPECT_EQ(inner->convert(Rect(0, 0, 30, 30), nullptr), Rect(110, 120, 30, 30));
  EXPECT_EQ(box->convertFrom(gfx::Point{110, 120}, nullptr), (gfx::Point{10, 20}));
  // The frame is recomputed around the unchanged centre: a width of 100 doubled is 200, so the
  // origin is 150 − 100 = 50.
  box->setTransform(gfx::AffineTransform::scale(2, 2));  // about the centre (150, 150)
  EXPECT_EQ(box->frame(), Rect(50, 50, 200, 200));
  // inner's origin (10,20) lies (−40,−30) from box's bounds centre (50,50). Scaled ×2 that is
  // (−80,−60), and added to the centre (150,150) it gives (70,90).
  EXPECT_EQ(inner->convert(gfx::Point{0, 0}, nullptr), (gfx::Point{70, 90}));
  // (75,95) is (5,5) past inner's converted origin, i.e. (2.5,2.5) inside inner, so hit testing is
  // expected to apply the transform as well.
  EXPECT_EQ(window->hitTest({75, 95}, nullptr), inner);
}

}  // namespace
}  // namespace platform::ui
