/*
 * Checks View::animate. The model properties take their new values at once, while the layer's
 * presentation values move toward them as the main run loop's time advances. The completion runs
 * later on the main loop: with true when the animation ends, and with false when it is replaced or
 * its view leaves the window. The fixture puts a 100 × 100 view into a fresh key window, and each
 * test advances time with RunLoop::main().runFor.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TimingCurve.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;
using dispatch::Duration;
using dispatch::RunLoop;
using gfx::Rect;

class Animation : public ::testing::Test {
 protected:
  std::shared_ptr<Window> window = testing::makeKeyWindow();
  std::shared_ptr<View> view = View::make(Rect(0, 0, 100, 100));
  void SetUp() override { window->addSubview(view); }
};

TEST_F(Animation, ModelChangesAtOnceAndTheDrawingInterpolates) {
  std::vector<bool> finished;
  View::animate(
      Duration(1), Duration(0), AnimationOptions::curveLinear,
      [&] {
        view->setAlpha(0);
        view->setFrame(Rect(100, 0, 100, 100));
        view->setBackgroundColor(gfx::Color::whiteColor());
      },
      [&](bool done) { finished.push_back(done); });
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_EQ(view->frame(), Rect(100, 0, 100, 100));
  EXPECT_TRUE(finished.empty());
  // Idle processing alone does not end the 1 s animation.
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(finished.empty());
  RunLoop::main().runFor(Duration(0.5));
  // Halfway through a linear run, opacity going from 1 to 0 gives 0.5. The centre moves from x 50
  // to x 150, giving 100, and the background alpha goes from 0 to white's 1, giving 0.5.
  const auto midway = view->layer().presentation();
  EXPECT_NEAR(midway.opacity, 0.5, 1e-6);
  EXPECT_NEAR(midway.position.x, 100, 1e-6);
  EXPECT_NEAR(midway.backgroundColor->alpha, 0.5, 1e-6);
  RunLoop::main().runFor(Duration(0.5));
  // At 1 s the completion has run once with true and no animations remain, so the presentation
  // shows the model value 0.
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_FALSE(view->layer().hasAnimations());
  EXPECT_EQ(view->layer().presentation().opacity, 0);
}

TEST_F(Animation, CompletionRunsLaterEvenWhenNothingChanges) {
  int completions = 0;
  // A completion with false would add 100, so a count of exactly 1 means a single true completion.
  // It comes at the 0.3 s mark even though the block changes nothing.
  View::animate(
      Duration(0.3), [] {}, [&](bool done) { completions += done ? 1 : 100; });
  EXPECT_EQ(completions, 0);
  RunLoop::main().runFor(Duration(0.29));
  EXPECT_EQ(completions, 0);
  RunLoop::main().runFor(Duration(0.02));
  EXPECT_EQ(completions, 1);
}

TEST_F(Animation, DelayHoldsTheStartAndTheCompletion) {
  bool done = false;
  View::animate(
      Duration(1), Duration(2), AnimationOptions::curveLinear, [&] { view->setAlpha(0); },
      [&](bool) { done = true; });
  // At 1.5 s the 2 s delay has not passed, so opacity is still 1. At 2.5 s half of the 1 s run has
  // passed, giving 0.5, and the completion waits for 3 s.
  RunLoop::main().runFor(Duration(1.5));
  EXPECT_EQ(view->layer().presentation().opacity, 1);
  RunLoop::main().runFor(Duration(1));
  EXPECT_NEAR(view->layer().presentation().opacity, 0.5, 1e-6);
  EXPECT_FALSE(done);
  RunLoop::main().runFor(Duration(0.6));
  EXPECT_TRUE(done);
}

TEST_F(Animation, AnimatingAgainReplacesTheEarlierAnimation) {
  std::vector<std::string> log;
  View::animate(
      Duration(0.15), Duration(0), AnimationOptions(0x10002), [&] { view->setAlpha(0); },
      [&](bool done) { log.push_back(done ? "hide finished" : "hide interrupted"); });
  // After 0.05 s of a 0.15 s fade, the drawn opacity lies between the ends, and the next animation
  // must start from it.
  RunLoop::main().runFor(Duration(0.05));
  const double from = view->layer().presentation().opacity;
  View::animate(
      Duration(0.15), Duration(0), AnimationOptions(0x20002), [&] { view->setAlpha(1); },
      [&](bool done) { log.push_back(done ? "show finished" : "show interrupted"); });
  EXPECT_TRUE(log.empty());                                       // never inside the call
  EXPECT_NEAR(view->layer().presentation().opacity, from, 1e-9);  // no jump
  // The replaced animation's completion runs with false on a later turn of the loop; the new
  // animation then finishes with true within 0.2 s.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(log, std::vector<std::string>{"hide interrupted"});
  RunLoop::main().runFor(Duration(0.2));
  EXPECT_EQ(log, (std::vector<std::string>{"hide interrupted", "show finished"}));
}

TEST_F(Animation, RepeatingAutoreverseSweepsUntilTheViewLeavesTheWindow) {
  std::vector<bool> finished;
  View::animate(
      Duration(2), Duration(0),
      AnimationOptions(AnimationOptions::repeat | AnimationOptions::autoreverse |
                       AnimationOptions::curveLinear),
      [&] { view->setFrame(Rect(0, 300, 100, 100)); },
      [&](bool done) { finished.push_back(done); });
  EXPECT_EQ(view->frame().origin.y, 300);
  // Gives the top edge of the drawn frame: the presentation position is the centre, so half the
  // 100-point height is subtracted.
  auto drawnY = [&] {
    const auto p = view->layer().presentation();
    return p.position.y - p.bounds.height() / 2;
  };
  // Each 2 s leg runs from y 0 to y 300 and then back, so 1 s gives 150, 2 s gives 300, 3 s gives
  // 150 and 4 s gives 0.
  RunLoop::main().runFor(Duration(1));
  EXPECT_NEAR(drawnY(), 150, 1e-6);
  RunLoop::main().runFor(Duration(1));
  EXPECT_NEAR(drawnY(), 300, 1e-6);
  RunLoop::main().runFor(Duration(1));
  EXPECT_NEAR(drawnY(), 150, 1e-6);
  RunLoop::main().runFor(Duration(1));
  EXPECT_NEAR(drawnY(), 0, 1e-6);
  // At 104.5 s the 4 s cycle is 0.5 s into its outward leg, so the top edge is at 0.5 / 2 × 300 =
  // 75.
  RunLoop::main().runFor(Duration(100.5));
  EXPECT_NEAR(drawnY(), 75, 1e-6);
  EXPECT_TRUE(finished.empty());
  // Leaving the window ends the repeating animation with false, and drawing snaps to the model's y
  // 300.
  view->removeFromSuperview();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_EQ(drawnY(), 300);
}

TEST_F(Animation, RerunningARepeatingAnimationReplacesIt) {
  const auto options = AnimationOptions(AnimationOptions::repeat | AnimationOptions::autoreverse);
  std::vector<bool> finished;
  // The second call replaces the first animation, which is still repeating, and its completion
  // runs with false. The second animation keeps running until the view leaves the window.
  for (int run = 0; run < 2; ++run) {
    View::animate(
        Duration(2), Duration(0), options, [&] { view->setFrame(Rect(0, 300, 100, 100)); },
        [&](bool done) { finished.push_back(done); });
    RunLoop::main().runFor(Duration(1));
  }
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_TRUE(view->layer().hasAnimations());
  view->removeFromSuperview();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(finished, (std::vector<bool>{false, false}));
}

TEST_F(Animation, AnimatingViewsTakeTouchesOnlyWithAllowUserInteraction) {
  auto target = std::make_shared<testing::ActionRecorder>();
  view->addGestureRecognizer(TapGestureRecognizer::make(target, "tapped"));
  // Without allowUserInteraction the view takes no touches while the fade runs, so this first tap
  // is not recorded.
  View::animate(Duration(0.5), [&] { view->setAlpha(0.5); });
  Application::shared().tap({50, 50});
  EXPECT_TRUE(target->calls.empty());
  RunLoop::main().runFor(Duration(0.6));
  Application::shared().tap({50, 50});
  EXPECT_EQ(target->calls.size(), 1u);
  // With allowUserInteraction the tap reaches the recognizer during the animation.
  View::animate(Duration(0.5), Duration(0), AnimationOptions::allowUserInteraction,
                [&] { view->setAlpha(1); });
  Application::shared().tap({50, 50});
  EXPECT_EQ(target->calls.size(), 2u);
}

TEST(TimingCurveTest, EaseCurvesBendTheMiddle) {
  // The linear curve is the identity. Ease-in lags behind at the middle, ease-out leads, and
  // ease-in-out passes through 0.5 there and ends exactly at 1.
  EXPECT_NEAR(TimingCurve::linear()(0.25), 0.25, 1e-9);
  EXPECT_LT(TimingCurve::forOptions(AnimationOptions::curveEaseIn)(0.5), 0.5);
  EXPECT_GT(TimingCurve::forOptions(AnimationOptions::curveEaseOut)(0.5), 0.5);
  EXPECT_NEAR(TimingCurve::forOptions(AnimationOptions::curveEaseInOut)(0.5), 0.5, 1e-6);
  EXPECT_EQ(TimingCurve::forOptions(AnimationOptions::curveEaseInOut)(1), 1);
}

}  // namespace
}  // namespace platform::ui
