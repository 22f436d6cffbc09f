#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace host_app {

// The host's one screen: a title and the button "Verify identity".
class HostScreen : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  void viewDidLoad() override;
  void verify();

  // What the button does.
  std::function<void()> onVerify;
};

}  // namespace host_app
