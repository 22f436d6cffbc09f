#pragma once

#include <memory>
#include <optional>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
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

  // Outlets of the scene.
  std::weak_ptr<platform::ui::ImageView> closeImage;
  std::weak_ptr<platform::ui::ImageView> boundedImage;
  std::weak_ptr<platform::ui::ImageView> captureImage;
  std::weak_ptr<platform::ui::Label> faceInstruction;
  std::weak_ptr<platform::ui::View> instructionView;
};

}  // namespace kandorell
