/*
 * Finishes a single tap when the touch lifts. The lift point is converted from window coordinates
 * into the view; outside the view's bounds the recognizer fails. Inside, it records the point,
 * sends its actions while in the ended state, then returns to possible so the next tap can be
 * recognized.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/View.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::make(
    const std::shared_ptr<foundation::Object>& target, std::string action) {
  return std::make_shared<TapGestureRecognizer>(target, std::move(action));
}

const Class& TapGestureRecognizer::staticClass() {
  static const Class cls("UITapGestureRecognizer", &GestureRecognizer::staticClass(),
                         [] { return make(); });
  return cls;
}

bool TapGestureRecognizer::touchEnded(gfx::Point inWindow) {
  auto target = view();
  if (!isEnabled() || !target)
    return false;
  if (!target->bounds().contains(target->convertFrom(inWindow, nullptr))) {
    setState(State::failed);
    return false;
  }
  setLocation(inWindow);
  setState(State::ended);
  sendActions();
  setState(State::possible);
  return true;
}

}  // namespace platform::ui
