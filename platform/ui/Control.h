#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/View.h"

namespace platform::ui {

// A view that sends named actions to targets (held weakly) for control events; the action gets
// the control as its argument.
class Control : public View {
 public:
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  ControlState state() const;

  void addTarget(const std::shared_ptr<foundation::Object>& target, std::string action,
                 ControlEvents events);
  // A null target or empty action matches every one.
  void removeTarget(const foundation::Object* target, std::string_view action,
                    ControlEvents events);
  void sendActions(ControlEvents events);

  // Touch tracking, driven by the window.
  virtual void touchBegan();
  virtual void touchEnded(bool inside);

 private:
  struct Target {
    std::weak_ptr<foundation::Object> object;
    std::string action;
    ControlEvents events;
  };
  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
