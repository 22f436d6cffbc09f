/*
 * Computes the keyboard's frames from the main screen's bounds. Posts will-show or will-hide with
 * the end frame under the frame-end user-info key.
 */
#include "platform/ui/Keyboard.h"

#include <any>
#include <map>
#include <string>

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {
void announce(const char* name, const gfx::Rect& frame) {
  std::map<std::string, std::any> info{{foundation::UIKeyboardFrameEndUserInfoKey, frame}};
  foundation::NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}
}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

gfx::Rect Keyboard::shownFrame() const {
  const gfx::Rect screen = Screen::main().bounds();
  // kHeight high at the bottom edge, full screen width: for a screen from y 0 to 844 the frame's
  // top is 844 − 291 = 553.
  return {0, screen.maxY() - kHeight, screen.width(), kHeight};
}

gfx::Rect Keyboard::hiddenFrame() const {
  const gfx::Rect screen = Screen::main().bounds();
  return {0, screen.maxY(), screen.width(), kHeight};
}

void Keyboard::show() {
  visible_ = true;
  announce(foundation::UIKeyboardWillShowNotification, shownFrame());
}

void Keyboard::hide() {
  // Skipped while any Handover lives, so moving focus between fields posts no will-hide. A second
  // hide after the first posts nothing.
  if (!visible_ || handovers_ > 0)
    return;
  visible_ = false;
  announce(foundation::UIKeyboardWillHideNotification, hiddenFrame());
}

}  // namespace platform::ui
