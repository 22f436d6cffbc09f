#pragma once

#include <memory>

#include "core/CallBack.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/layout/LayoutConstraint.h"

namespace kandorell {

// The selection screen, made from the scene "home".
class HomeViewController : public platform::ui::ViewController {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  CallBack callBack;

  // Outlets of the scene.
  std::weak_ptr<platform::ui::View> translucentView;
  std::weak_ptr<platform::ui::ImageView> xmark;
  std::weak_ptr<platform::ui::View> idCardCapture;
  std::weak_ptr<platform::ui::View> passportCapture;
  std::weak_ptr<platform::ui::View> anyCardCapture;
  std::weak_ptr<platform::ui::View> guideLineView;
  std::weak_ptr<platform::ui::Button> startScanningBtn;
  std::weak_ptr<platform::ui::StackView> translucentStack;
  std::weak_ptr<platform::ui::Button> selectStartScanning;
  std::weak_ptr<platform::ui::Label> idCaptureText;
  std::weak_ptr<platform::ui::Label> HomeDescText;
  std::weak_ptr<platform::ui::SegmentedControl> segmentedControl;
  std::weak_ptr<platform::ui::View> firstView;
  std::weak_ptr<platform::ui::View> secondView;
  std::weak_ptr<platform::ui::View> startView;
  std::weak_ptr<platform::ui::Label> startScanningLabel;
  std::weak_ptr<platform::ui::StackView> guidelineStack;
  std::weak_ptr<platform::ui::Label> seeGuidelinesLabel;
  std::weak_ptr<platform::ui::ImageView> closeMark;
  std::weak_ptr<platform::ui::ImageView> xclose;
  std::weak_ptr<platform::ui::View> selectView;
  std::weak_ptr<platform::ui::View> selectCountryView;
  std::weak_ptr<platform::ui::StackView> idTypeStack;
  std::weak_ptr<platform::ui::TextField> countryLabel;
  std::weak_ptr<platform::ui::Button> continueBtn;
  std::weak_ptr<platform::ui::StackView> vanishStack;
  std::weak_ptr<platform::ui::TableView> idTypeTableView;
  std::weak_ptr<platform::ui::layout::LayoutConstraint> tableViewHeight;
  std::weak_ptr<platform::ui::Label> selectIdLabel;
  std::weak_ptr<platform::ui::Label> sglLabel;
};

}  // namespace kandorell
