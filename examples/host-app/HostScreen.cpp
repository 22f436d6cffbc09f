/*
 * Builds the host's one screen with fixed frames and wires its button by selector name.
 * staticClass registers "verify" on first use, the button's touch-up-inside target names it, and
 * verify forwards to onVerify when one is set.
 */
#include "HostScreen.h"

#include "platform/ui/Label.h"

namespace host_app {

using platform::gfx::Color;

const platform::foundation::Class& HostScreen::staticClass() {
  static const platform::foundation::Class cls("HostScreen",
                                               &platform::ui::ViewController::staticClass());
  // The lambda runs once, on the first call, so the method is added a single time.
  static const bool methods = [] {
    cls.addMethod("verify", platform::foundation::method(&HostScreen::verify));
    return true;
  }();
  (void)methods;
  return cls;
}

void HostScreen::viewDidLoad() {
  const auto root = view();
  root->setBackgroundColor(Color::rgb8(242, 242, 247));
  const auto title = platform::ui::Label::make({{24, 300}, {342, 30}});
  title->setText("Sample host");
  title->setFont(platform::gfx::Font::boldSystemFont(22));
  title->setTextAlignment(platform::gfx::TextAlignment::center);
  root->addSubview(title);

  const auto button = platform::ui::Button::make(platform::ui::Button::Type::system);
  button->setFrame({{60, 400}, {270, 50}});
  button->setTitle("Verify identity", platform::ui::ControlState::normal);
  button->setBackgroundColor(Color::rgb8(28, 28, 30));
  button->setTintColor(Color::whiteColor());
  button->layer().setCornerRadius(10);
  button->setAccessibilityIdentifier("host.verify");
  // shared_from_this needs the screen to be owned by a shared_ptr, as makeHost in main.cpp makes
  // it.
  button->addTarget(shared_from_this(), "verify", platform::ui::ControlEvents::touchUpInside);
  root->addSubview(button);
}

void HostScreen::verify() {
  if (onVerify)
    onVerify();
}

}  // namespace host_app
