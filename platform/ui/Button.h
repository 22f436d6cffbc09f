#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace platform::ui {

// A control with a title per state. The title is drawn in the state's title colour, else the
// normal state's, else the tint colour.
class Button : public Control {
 public:
  enum class Type { custom, system };

  static std::shared_ptr<Button> make(Type type = Type::custom);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  explicit Button(Type type = Type::custom);

  Type buttonType() const { return type_; }
  void setTitle(std::optional<std::string> title, ControlState state);
  // The state's own title, else the normal state's.
  std::optional<std::string> title(ControlState state) const;
  std::optional<std::string> currentTitle() const { return title(state()); }
  void setTitleColor(std::optional<gfx::Color> color, ControlState state);
  std::optional<gfx::Color> titleColor(ControlState state) const;
  gfx::Color currentTitleColor() const;

  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  void layoutSubviews() override;
  void tintColorDidChange() override { updateTitle(); }
  gfx::Size intrinsicContentSize() const override;
  std::string accessibilityLabel() const override;

 private:
  void updateTitle();

  Type type_;
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, gfx::Color> titleColors_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace platform::ui
