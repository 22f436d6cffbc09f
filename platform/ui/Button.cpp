/*
 * Keeps titles and title colours in per-state maps. Every setter and state change calls
 * updateTitle, which pushes the title and colour resolved for the current state into the label.
 * That label is centred and laid out to fill the button's bounds.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<Button> Button::make(Type type) {
  auto button = std::make_shared<Button>(type);
  // The label is added once the button is owned by a shared pointer, after construction.
  button->addSubview(button->titleLabel_);
  return button;
}

const Class& Button::staticClass() {
  static const Class cls("UIButton", &Control::staticClass(), [] { return make(); });
  return cls;
}

Button::Button(Type type) : type_(type), titleLabel_(Label::make()) {
  titleLabel_->setTextAlignment(gfx::TextAlignment::center);
}

namespace {
template <typename T>
void store(std::map<ControlState, T>& values, std::optional<T> value, ControlState state) {
  // An absent value erases the state's entry, so lookups fall back to the normal state.
  if (value) {
    values[state] = std::move(*value);
  } else {
    values.erase(state);
  }
}

// The state's own value, else the normal state's.
template <typename T>
std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state) {
  // Matches the whole combined state only. For highlighted plus selected, a value set for
  // highlighted alone is not used, and normal's is used instead.
  if (auto found = values.find(state); found != values.end())
    return found->second;
  if (auto normal = values.find(ControlState::normal); normal != values.end()) {
    return normal->second;
  }
  return std::nullopt;
}
}  // namespace

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  store(titles_, std::move(title), state);
  updateTitle();
}

std::optional<std::string> Button::title(ControlState state) const {
  return lookup(titles_, state);
}

void Button::setTitleColor(std::optional<gfx::Color> color, ControlState state) {
  store(titleColors_, color, state);
  updateTitle();
}

std::optional<gfx::Color> Button::titleColor(ControlState state) const {
  return lookup(titleColors_, state);
}

gfx::Color Button::currentTitleColor() const {
  // The tint colour is the last fallback when neither the state nor normal has a colour.
  return titleColor(state()).value_or(tintColor());
}

void Button::setEnabled(bool enabled) {
  // The base class updates the flag first, so updateTitle reads the new state.
  Control::setEnabled(enabled);
  updateTitle();
}

void Button::setSelected(bool selected) {
  Control::setSelected(selected);
  updateTitle();
}

void Button::setHighlighted(bool highlighted) {
  Control::setHighlighted(highlighted);
  updateTitle();
}

void Button::updateTitle() {
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
}

void Button::layoutSubviews() {
  titleLabel_->setFrame(bounds());
}

gfx::Size Button::intrinsicContentSize() const {
  const gfx::Size text = titleLabel_->intrinsicContentSize();
  // Pads the label's size by 12 across and 14 down, treating negative sizes as 0. A 40×20 title
  // gives 52×34.
  return {std::max(text.width, 0.0) + 12, std::max(text.height, 0.0) + 14};
}

std::string Button::accessibilityLabel() const {
  auto own = View::accessibilityLabel();
  // A non-empty label set on the view wins; otherwise the current title, or an empty string if
  // there is none.
  return own.empty() ? currentTitle().value_or("") : own;
}

}  // namespace platform::ui
