#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// The result screen, made from the scene "result".
class ResultViewController : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  CallBack callBack;
  std::vector<std::shared_ptr<const platform::gfx::Image>> images;  // front first
  std::optional<CaptureType> type;
  std::optional<Country> county;
};

}  // namespace kandorell
