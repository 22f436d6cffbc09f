/*
 * Declares the button model an alert shows: a title, a style that changes how the button looks, an
 * enabled flag the alert reads when it builds its buttons, and a handler called with the action
 * itself.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {

// A button of an alert, with a handler that gets the action after the alert has closed.
class AlertAction : public foundation::Object {
 public:
  enum class Style { defaultStyle, cancel, destructive };
  using Handler = std::function<void(const std::shared_ptr<AlertAction>&)>;

  static std::shared_ptr<AlertAction> make(std::string title, Style style,
                                           Handler handler = nullptr);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  const std::string& title() const { return title_; }
  Style style() const { return style_; }
  const Handler& handler() const { return handler_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  std::string title_;
  Style style_ = Style::defaultStyle;
  Handler handler_;
  bool enabled_ = true;
};

}  // namespace platform::ui
