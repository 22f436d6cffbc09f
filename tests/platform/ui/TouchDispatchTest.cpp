/*
 * Drives taps and touches through the shared Application into views of a fresh key window, then
 * checks which targets receive actions and with which sender. The tests cover gesture recognizers,
 * buttons and bare controls, targets held weakly, and an action that rewrites its own method while
 * it runs. The last test moves keyboard focus between views. Every view is placed in window
 * coordinates, so a tap point is simply where the view sits on the 390 by 844 screen that
 * makeKeyWindow sets up.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using gfx::Rect;
using testing::ActionRecorder;

// Each test gets a new key window and recorder. The window helper first drains queued run-loop
// work, so no action left over from an earlier test lands in this test's recorder.
class TouchDispatch : public ::testing::Test {
 protected:
  std::shared_ptr<Window> window = testing::makeKeyWindow();
  std::shared_ptr<ActionRecorder> target = std::make_shared<ActionRecorder>();
};

// Two recognizers sit on one view, and only the one added first fires. It passes itself, not the
// view, as the sender of the one-argument action. The point (50, 50) lies inside the box at (10,
// 10, 100, 100).
TEST_F(TouchDispatch, TapFiresTheFirstRecognizerOnceWithItselfAsSender) {
  auto box = View::make(Rect(10, 10, 100, 100));
  window->addSubview(box);
  auto first = TapGestureRecognizer::make(target, "tappedWith:");
  box->addGestureRecognizer(first);
  box->addGestureRecognizer(TapGestureRecognizer::make(target, "tapped"));
  Application::shared().tap({50, 50});
  ASSERT_EQ(target->calls, std::vector<std::string>{"tappedWith:"});
  EXPECT_EQ(target->senders[0], first);
  EXPECT_EQ(first->view(), box);
  // A touch that lifts outside the view is no tap.
  Application::shared().touchBegan({50, 50});
  // The touch began inside the box but ended at (300, 300), beyond the box's far corner at (110,
  // 110), so the count stays at one.
  Application::shared().touchEnded({300, 300});
  EXPECT_EQ(target->calls.size(), 1u);
}

// The label covers window points (10, 10) to (60, 60) and the plain view covers (60, 60) to (110,
// 110). Both taps land in a subview, yet both reach the recognizer on box.
TEST_F(TouchDispatch, RecognizerOfAnAncestorGetsTapsOnViewsWithoutInteraction) {
  auto box = View::make(Rect(10, 10, 100, 100));
  auto label = Label::make(Rect(0, 0, 50, 50));
  auto plain = View::make(Rect(50, 50, 50, 50));
  window->addSubview(box);
  box->addSubview(label);
  box->addSubview(plain);
  box->addGestureRecognizer(TapGestureRecognizer::make(target, "tapped"));
  Application::shared().tap({20, 20});  // the label
  Application::shared().tap({80, 80});  // a plain subview
  EXPECT_EQ(target->calls.size(), 2u);
}

TEST_F(TouchDispatch, TargetsAreHeldWeakly) {
  auto box = View::make(Rect(0, 0, 100, 100));
  window->addSubview(box);
  std::weak_ptr<ActionRecorder> weak = target;
  box->addGestureRecognizer(TapGestureRecognizer::make(target, "tapped"));
  // Dropping the fixture's only strong reference must expire the recorder, which shows the
  // recognizer kept no strong hold on its target.
  target.reset();
  EXPECT_TRUE(weak.expired());
  Application::shared().tap({50, 50});  // nothing to call, nothing breaks
}

// The frame covers (100, 100) to (180, 140), so (120, 120) is inside it and (10, 10) is not.
TEST_F(TouchDispatch, ButtonSendsTouchDownAndTouchUpInsideWithItselfAsSender) {
  auto button = Button::make();
  button->setFrame(Rect(100, 100, 80, 40));
  window->addSubview(button);
  auto downs = std::make_shared<ActionRecorder>();
  button->addTarget(downs, "tapped", ControlEvents::touchDown);
  button->addTarget(target, "tappedWith:", ControlEvents::touchUpInside);
  Application::shared().tap({120, 120});
  EXPECT_EQ(downs->calls.size(), 1u);
  ASSERT_EQ(target->senders.size(), 1u);
  EXPECT_EQ(target->senders[0], button);
  // The highlight lasts only while a touch is down on the button: a full tap leaves it off, and
  // touchBegan alone turns it on.
  EXPECT_FALSE(button->isHighlighted());
  Application::shared().touchBegan({120, 120});
  EXPECT_TRUE(button->isHighlighted());
  Application::shared().touchEnded({10, 10});  // lifted outside
  EXPECT_EQ(target->senders.size(), 1u);
  // A disabled button sends no touchUpInside, even for a tap inside its frame.
  button->setEnabled(false);
  Application::shared().tap({120, 120});
  EXPECT_EQ(target->senders.size(), 1u);
}

// A control made on its own, outside any window, fires its actions straight from sendActions, and
// only the targets registered for that event are called.
TEST_F(TouchDispatch, EditingChangedReachesOnlyItsTargets) {
  auto control = std::make_shared<Control>();
  auto other = std::make_shared<ActionRecorder>();
  control->addTarget(target, "tappedWith:", ControlEvents::editingChanged);
  control->addTarget(other, "tapped", ControlEvents::touchUpInside);
  control->sendActions(ControlEvents::editingChanged);
  EXPECT_EQ(target->calls.size(), 1u);
  EXPECT_TRUE(other->calls.empty());
  // After the target is removed for editingChanged, the second send reaches nobody and the count
  // stays at one.
  control->removeTarget(target.get(), "", ControlEvents::editingChanged);
  control->sendActions(ControlEvents::editingChanged);
  EXPECT_EQ(target->calls.size(), 1u);
}

// A target whose action "act", while it runs, replaces its own method, leaves the control, the
// recognizer or the notification centre that called it, and only then reads what it captured.
class SelfReplacingTarget : public foundation::Object {
 public:
  // The class object is a function-local static, so every instance shares one method table, and
  // installAction replaces act for all of them.
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("SelfReplacingTarget", &Object::staticClass());
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }

  // Must run before each dispatch. The closure owns its copy of note, and the closure itself swaps
  // act out of the class while it is still executing.
  void installAction(std::string note) {
    staticClass().addMethod(
        "act",
        [note = std::move(note)](foundation::Object& self, const std::any& argument) -> std::any {
          auto& target = static_cast<SelfReplacingTarget&>(self);
          staticClass().addMethod("act",
                                  [](foundation::Object&, const std::any&) { return std::any(); });
          // Controls and recognizers pass their sender as a shared_ptr<Object>. Any other argument
          // is taken to come from the notification centre.
          if (const auto* sender = std::any_cast<std::shared_ptr<foundation::Object>>(&argument)) {
            if (const auto control = std::dynamic_pointer_cast<Control>(*sender))
              control->removeTarget(&target, "", ControlEvents::touchUpInside);
            if (const auto recognizer = std::dynamic_pointer_cast<GestureRecognizer>(*sender))
              recognizer->removeTarget(&target);
          } else {
            foundation::NotificationCenter::defaultCenter().removeObserver(&target);
          }
          // Reading note here, after act has been replaced and the target removed, is the point of
          // the test: note must still hold the text given to installAction.
          target.ran.push_back(note);
          return {};
        });
  }

  std::vector<std::string> ran;
};

// Runs act once through each caller: a button's touchUpInside, a tap recognizer at (120, 320)
// inside box, and a posted notification. act is reinstalled before each run, because every run
// swaps it for a no-op.
TEST_F(TouchDispatch, AnActionThatReplacesItselfRunsToItsEnd) {
  // Too long for the small-string buffer, so it lives on the heap with the action.
  const std::string note(48, 'n');
  auto acting = std::make_shared<SelfReplacingTarget>();
  auto button = Button::make();
  button->setFrame(Rect(100, 100, 80, 40));
  window->addSubview(button);
  auto box = View::make(Rect(100, 300, 80, 80));
  window->addSubview(box);

  acting->installAction("control " + note);
  button->addTarget(acting, "act", ControlEvents::touchUpInside);
  Application::shared().tap({120, 120});
  acting->installAction("gesture " + note);
  box->addGestureRecognizer(TapGestureRecognizer::make(acting, "act"));
  Application::shared().tap({120, 320});
  acting->installAction("observer " + note);
  auto& center = foundation::NotificationCenter::defaultCenter();
  center.addObserver(acting, "act", "SelfReplacingTargetTest");
  center.post("SelfReplacingTargetTest");

  EXPECT_EQ(acting->ran,
            (std::vector<std::string>{"control " + note, "gesture " + note, "observer " + note}));
}

// A view that can hold the keyboard focus.
class FocusView : public View {
 public:
  // Opting in here is what lets becomeFirstResponder succeed for these views once they are in a
  // window.
  bool canBecomeFirstResponder() const override { return true; }
};

// A view that takes focus resigns whichever view held it before. endEditing resigns only focus
// held inside the view's own subtree, and removing the focused view clears the window's first
// responder.
TEST_F(TouchDispatch, EndEditingResignsTheFirstResponderInsideTheView) {
  auto form = View::make(Rect(0, 0, 200, 200));
  auto field = std::make_shared<FocusView>();
  auto elsewhere = std::make_shared<FocusView>();
  form->addSubview(field);
  window->addSubview(form);
  window->addSubview(elsewhere);
  EXPECT_FALSE(View::make()->becomeFirstResponder());  // not in a window
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->isFirstResponder());
  // Focus lies outside elsewhere's subtree, so the call returns false and field keeps focus.
  EXPECT_FALSE(elsewhere->endEditing(true));
  EXPECT_TRUE(form->endEditing(true));
  EXPECT_FALSE(field->isFirstResponder());
  ASSERT_TRUE(elsewhere->becomeFirstResponder());
  EXPECT_TRUE(field->becomeFirstResponder());  // takes the focus over
  EXPECT_FALSE(elsewhere->isFirstResponder());
  field->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), nullptr);
}

}  // namespace
}  // namespace platform::ui
