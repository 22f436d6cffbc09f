#pragma once

#include <memory>

#include "platform/foundation/Notification.h"
#include "platform/foundation/Object.h"
#include "platform/gfx/Geometry.h"

namespace kandorell {

// Remembers whether the on-screen keyboard is shown and where it ends up, so that a drop-down
// opening below its anchor can stay clear of it. Main thread only.
class KeyboardListener : public platform::foundation::Object {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  ~KeyboardListener() override;

  bool isVisible = false;
  // The end frame of the last will-show or will-hide notification, in screen coordinates.
  platform::gfx::Rect keyboardFrame;
  bool isListening = false;

  // Registers for the keyboard's will-show and will-hide notifications, once.
  void startListening();

  // Reachable as "keyboardWillShow:" and "keyboardWillHide:".
  void keyboardWillShow(const platform::foundation::Notification& notification);
  void keyboardWillHide(const platform::foundation::Notification& notification);
};

// The one listener of the process, made on first use.
const std::shared_ptr<KeyboardListener>& keyboardListenerShared();

}  // namespace kandorell
