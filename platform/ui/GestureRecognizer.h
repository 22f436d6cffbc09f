#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/gfx/Geometry.h"

namespace platform::ui {

class View;

// Recognizes a gesture on its view and then sends its named actions to its targets, which it
// holds weakly. The action gets the recognizer as its argument.
class GestureRecognizer : public foundation::Object {
 public:
  enum class State { possible, began, changed, ended, cancelled, failed };

  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  GestureRecognizer() = default;
  GestureRecognizer(const std::shared_ptr<foundation::Object>& target, std::string action);

  void addTarget(const std::shared_ptr<foundation::Object>& target, std::string action);
  void removeTarget(const foundation::Object* target);

  std::shared_ptr<View> view() const;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  State state() const { return state_; }
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

  // Where the gesture happened, in a view's coordinates (null: the window's).
  gfx::Point location(const View* in) const;

  // Called by the window with the touch's point in window coordinates; true when the gesture
  // was recognized and its actions sent.
  virtual bool touchEnded(gfx::Point inWindow) = 0;

 protected:
  void setLocation(gfx::Point inWindow) { location_ = inWindow; }
  void setState(State state) { state_ = state; }
  void sendActions();

 private:
  friend class View;
  void setView(View* view) { view_ = view; }

  struct Target {
    std::weak_ptr<foundation::Object> object;
    std::string action;
  };
  std::vector<Target> targets_;
  View* view_ = nullptr;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  State state_ = State::possible;
  gfx::Point location_;
};

}  // namespace platform::ui
