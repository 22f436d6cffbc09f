#include "flow/home/HomeViewController.h"

#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

const platform::foundation::Class& HomeViewController::staticClass() {
  static const platform::foundation::Class cls(
      "HomeViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<HomeViewController>(); });
  static const bool outletsAdded = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "translucentView", &HomeViewController::translucentView);
    addOutlet(cls, "xmark", &HomeViewController::xmark);
    addOutlet(cls, "idCardCapture", &HomeViewController::idCardCapture);
    addOutlet(cls, "passportCapture", &HomeViewController::passportCapture);
    addOutlet(cls, "anyCardCapture", &HomeViewController::anyCardCapture);
    addOutlet(cls, "guideLineView", &HomeViewController::guideLineView);
    addOutlet(cls, "startScanningBtn", &HomeViewController::startScanningBtn);
    addOutlet(cls, "translucentStack", &HomeViewController::translucentStack);
    addOutlet(cls, "selectStartScanning", &HomeViewController::selectStartScanning);
    addOutlet(cls, "idCaptureText", &HomeViewController::idCaptureText);
    addOutlet(cls, "HomeDescText", &HomeViewController::HomeDescText);
    addOutlet(cls, "segmentedControl", &HomeViewController::segmentedControl);
    addOutlet(cls, "firstView", &HomeViewController::firstView);
    addOutlet(cls, "secondView", &HomeViewController::secondView);
    addOutlet(cls, "startView", &HomeViewController::startView);
    addOutlet(cls, "startScanningLabel", &HomeViewController::startScanningLabel);
    addOutlet(cls, "guidelineStack", &HomeViewController::guidelineStack);
    addOutlet(cls, "seeGuidelinesLabel", &HomeViewController::seeGuidelinesLabel);
    addOutlet(cls, "closeMark", &HomeViewController::closeMark);
    addOutlet(cls, "xclose", &HomeViewController::xclose);
    addOutlet(cls, "selectView", &HomeViewController::selectView);
    addOutlet(cls, "selectCountryView", &HomeViewController::selectCountryView);
    addOutlet(cls, "idTypeStack", &HomeViewController::idTypeStack);
    addOutlet(cls, "countryLabel", &HomeViewController::countryLabel);
    addOutlet(cls, "continueBtn", &HomeViewController::continueBtn);
    addOutlet(cls, "vanishStack", &HomeViewController::vanishStack);
    addOutlet(cls, "idTypeTableView", &HomeViewController::idTypeTableView);
    addOutlet(cls, "tableViewHeight", &HomeViewController::tableViewHeight);
    addOutlet(cls, "selectIdLabel", &HomeViewController::selectIdLabel);
    addOutlet(cls, "sglLabel", &HomeViewController::sglLabel);
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

}  // namespace kandorell
