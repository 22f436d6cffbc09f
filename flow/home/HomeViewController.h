#pragma once

#include "core/CallBack.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// The selection screen, made from the scene "home".
class HomeViewController : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  CallBack callBack;
};

}  // namespace kandorell
