#pragma once

#include "platform/gfx/Geometry.h"

namespace platform::ui {

// The on-screen keyboard: 291 points high, docked at the bottom of the main screen. It shows
// while a text field is first responder and announces itself on the default notification
// centre, will-show (again each time focus moves to another field) and will-hide, with its end
// frame in screen coordinates.
class Keyboard {
 public:
  static constexpr double kHeight = 291;

  static Keyboard& shared();

  bool isVisible() const { return visible_; }
  // Where it is when shown, and just below the screen when hidden.
  gfx::Rect shownFrame() const;
  gfx::Rect hiddenFrame() const;

  void show();
  void hide();

  // While one lives, focus is moving between fields and the keyboard stays up.
  class Handover {
   public:
    Handover() { ++shared().handovers_; }
    ~Handover() { --shared().handovers_; }
    Handover(const Handover&) = delete;
    Handover& operator=(const Handover&) = delete;
  };

 private:
  Keyboard() = default;
  bool visible_ = false;
  int handovers_ = 0;
};

}  // namespace platform::ui
