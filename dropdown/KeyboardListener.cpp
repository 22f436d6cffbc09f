/*
 * Follows the on-screen keyboard through the default notification center. startListening registers
 * the listener once for will-show and will-hide, each handler records whether the keyboard shows
 * and its end frame, and the destructor removes the registrations. The handlers are added to the
 * class under selector names, which is how the strings given to addObserver reach them.
 */
#include "dropdown/KeyboardListener.h"

#include "platform/foundation/NotificationCenter.h"

namespace kandorell {

using platform::foundation::Notification;
using platform::foundation::NotificationCenter;

namespace {
// The end frame the notification carries; zero when the info, the key or the rectangle is missing.
platform::gfx::Rect endFrame(const Notification& notification) {
  // A missing key, or a value that is not a Rect, gives an empty rectangle.
  const auto it = notification.userInfo.find(platform::foundation::UIKeyboardFrameEndUserInfoKey);
  if (it == notification.userInfo.end())
    return {};
  const auto* frame = std::any_cast<platform::gfx::Rect>(&it->second);
  return frame ? *frame : platform::gfx::Rect{};
}
}  // namespace

const platform::foundation::Class& KeyboardListener::staticClass() {
  using platform::foundation::method;
  static const platform::foundation::Class cls("KeyboardListener", &Object::staticClass());
  // Runs once: the comma expression adds both methods and then yields true.
  static const bool methodsAdded =
      (cls.addMethod("keyboardWillShow:", method(&KeyboardListener::keyboardWillShow)),
       cls.addMethod("keyboardWillHide:", method(&KeyboardListener::keyboardWillHide)), true);
  (void)methodsAdded;
  return cls;
}

KeyboardListener::~KeyboardListener() {
  NotificationCenter::defaultCenter().removeObserver(this);
}

void KeyboardListener::startListening() {
  if (isListening)
    return;
  isListening = true;
  auto& center = NotificationCenter::defaultCenter();
  // weak_from_this needs the listener to be owned by a shared_ptr, as keyboardListenerShared makes
  // it; otherwise the pointer passed is empty.
  center.addObserver(weak_from_this(),
                     "keyboardWillShow:", platform::foundation::UIKeyboardWillShowNotification);
  center.addObserver(weak_from_this(),
                     "keyboardWillHide:", platform::foundation::UIKeyboardWillHideNotification);
}

void KeyboardListener::keyboardWillShow(const Notification& notification) {
  isVisible = true;
  keyboardFrame = endFrame(notification);
}

void KeyboardListener::keyboardWillHide(const Notification& notification) {
  isVisible = false;
  keyboardFrame = endFrame(notification);
}

const std::shared_ptr<KeyboardListener>& keyboardListenerShared() {
  static const auto listener = std::make_shared<KeyboardListener>();
  return listener;
}

}  // namespace kandorell
