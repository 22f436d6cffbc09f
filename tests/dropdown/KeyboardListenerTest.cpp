/*
 * Checks the keyboard listener: starting it twice subscribes once; a will-show then a will-hide
 * leaves the hide's end frame and the hidden state; and a notification whose end frame is missing
 * or is not a Rect sets the zero frame. Notifications go through the default notification center,
 * and each check right after a post already sees its effect. A subclass registers its own class
 * with a counting will-show method, so the count tells how many deliveries one subscription gives.
 */
#include <gtest/gtest.h>

#include "dropdown/KeyboardListener.h"
#include "platform/foundation/NotificationCenter.h"

using namespace kandorell;
using namespace platform::foundation;
using platform::gfx::Rect;

namespace {
void postKeyboard(const std::string& name, std::map<std::string, std::any> userInfo) {
  NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}

std::map<std::string, std::any> endFrame(Rect frame) {
  return {{UIKeyboardFrameEndUserInfoKey, std::any(frame)}};
}

// Counts the will-show deliveries it gets before handling them as any listener does.
class CountingListener : public KeyboardListener {
 public:
  // The class is built once as a function-local static; the comma expression makes addMethod run
  // exactly once, while that static is initialised.
  static const Class& staticClass() {
    static const Class cls("CountingKeyboardListener", &KeyboardListener::staticClass());
    static const bool methodAdded =
        (cls.addMethod("keyboardWillShow:", method(&CountingListener::countedWillShow)), true);
    (void)methodAdded;
    return cls;
  }
  // Returning the subclass's class makes dispatch by name find the counting method.
  const Class& objectClass() const override { return staticClass(); }

  void countedWillShow(const Notification& notification) {
    ++willShowCount;
    // Forwards the notification so visibility and the frame still update as usual.
    keyboardWillShow(notification);
  }
  int willShowCount = 0;
};
}  // namespace

TEST(KeyboardListener, StartedTwiceRegistersOnce) {
  auto listener = std::make_shared<CountingListener>();
  listener->startListening();
  listener->startListening();
  EXPECT_TRUE(listener->isListening);

  postKeyboard(UIKeyboardWillShowNotification, endFrame(Rect(0, 553, 390, 291)));
  // A count of 1 shows the second startListening added no second subscription.
  EXPECT_EQ(listener->willShowCount, 1);
  EXPECT_TRUE(listener->isVisible);
}

TEST(KeyboardListener, ShowThenHideLeavesTheHideFrame) {
  const KeyboardListener fresh;
  EXPECT_FALSE(fresh.isVisible);
  EXPECT_EQ(fresh.keyboardFrame, Rect());
  EXPECT_FALSE(fresh.isListening);

  const auto& listener = keyboardListenerShared();
  // keyboardListenerShared gives the same instance on every call.
  EXPECT_EQ(listener, keyboardListenerShared());
  listener->startListening();

  postKeyboard(UIKeyboardWillShowNotification, endFrame(Rect(0, 553, 390, 291)));
  EXPECT_TRUE(listener->isVisible);
  EXPECT_EQ(listener->keyboardFrame, Rect(0, 553, 390, 291));

  postKeyboard(UIKeyboardWillHideNotification, endFrame(Rect(0, 844, 390, 291)));
  EXPECT_FALSE(listener->isVisible);
  EXPECT_EQ(listener->keyboardFrame, Rect(0, 844, 390, 291));
}

TEST(KeyboardListener, MissingEndFrameGivesTheZeroFrame) {
  auto listener = std::make_shared<KeyboardListener>();
  listener->startListening();
  const std::map<std::string, std::any> withoutFrame[] = {
      {}, {{"other", std::any(Rect(1, 2, 3, 4))}}, {{UIKeyboardFrameEndUserInfoKey, std::any(7)}}};
  for (const auto& info : withoutFrame) {
    // A valid frame is posted first, so a zero frame afterwards shows a reset, not a value left
    // over.
    postKeyboard(UIKeyboardWillShowNotification, endFrame(Rect(0, 553, 390, 291)));
    postKeyboard(UIKeyboardWillShowNotification, info);
    // The keyboard still counts as visible even though its frame could not be read.
    EXPECT_TRUE(listener->isVisible);
    EXPECT_EQ(listener->keyboardFrame, Rect());
  }
}
