#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/CallBack.h"
#include "core/CaptureType.h"
#include "core/Country.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/View.h"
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

  // Outlets of the scene.
  std::weak_ptr<platform::ui::StackView> resultStack;
  std::weak_ptr<platform::ui::Label> firstNameLabel;
  std::weak_ptr<platform::ui::Label> lastNameLabel;
  std::weak_ptr<platform::ui::Label> middleName;
  std::weak_ptr<platform::ui::Label> city;
  std::weak_ptr<platform::ui::Label> state;
  std::weak_ptr<platform::ui::Label> zip;
  std::weak_ptr<platform::ui::Label> street;
  std::weak_ptr<platform::ui::Label> dob;
  std::weak_ptr<platform::ui::Label> documentType;
  std::weak_ptr<platform::ui::Label> expiryDate;
  std::weak_ptr<platform::ui::Label> gender;
  std::weak_ptr<platform::ui::Label> country;
  std::weak_ptr<platform::ui::Label> issuingDate;
  std::weak_ptr<platform::ui::Label> licenseNumber;
  std::weak_ptr<platform::ui::ImageView> backArrow;
  std::weak_ptr<platform::ui::Button> resultClose;
  std::weak_ptr<platform::ui::ImageView> resultImage;
  std::weak_ptr<platform::ui::Label> resultStatus;
  std::weak_ptr<platform::ui::Label> resultDescription;
  std::weak_ptr<platform::ui::View> resultView;
};

}  // namespace kandorell
