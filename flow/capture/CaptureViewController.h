#pragma once

#include <optional>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// The capture screen, made from the scene "capture".
class CaptureViewController : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  CallBack callBack;
  std::optional<CaptureType> type;
  std::optional<Country> country;
};

}  // namespace kandorell
