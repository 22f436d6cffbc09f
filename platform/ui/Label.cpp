#include "platform/ui/Label.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<Label> Label::make(const gfx::Rect& frame) {
  auto label = std::make_shared<Label>();
  label->setFrame(frame);
  return label;
}

const Class& Label::staticClass() {
  static const Class cls("UILabel", &View::staticClass(), [] { return make(); });
  return cls;
}

Label::Label() {
  setUserInteractionEnabled(false);
}

void Label::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  setNeedsLayout();
}

std::string Label::accessibilityLabel() const {
  auto own = View::accessibilityLabel();
  return own.empty() ? text_.value_or("") : own;
}

}  // namespace platform::ui
