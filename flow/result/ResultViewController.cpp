#include "flow/result/ResultViewController.h"

#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

const platform::foundation::Class& ResultViewController::staticClass() {
  static const platform::foundation::Class cls(
      "ResultViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<ResultViewController>(); });
  static const bool outletsAdded = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "resultStack", &ResultViewController::resultStack);
    addOutlet(cls, "firstNameLabel", &ResultViewController::firstNameLabel);
    addOutlet(cls, "lastNameLabel", &ResultViewController::lastNameLabel);
    addOutlet(cls, "middleName", &ResultViewController::middleName);
    addOutlet(cls, "city", &ResultViewController::city);
    addOutlet(cls, "state", &ResultViewController::state);
    addOutlet(cls, "zip", &ResultViewController::zip);
    addOutlet(cls, "street", &ResultViewController::street);
    addOutlet(cls, "dob", &ResultViewController::dob);
    addOutlet(cls, "documentType", &ResultViewController::documentType);
    addOutlet(cls, "expiryDate", &ResultViewController::expiryDate);
    addOutlet(cls, "gender", &ResultViewController::gender);
    addOutlet(cls, "country", &ResultViewController::country);
    addOutlet(cls, "issuingDate", &ResultViewController::issuingDate);
    addOutlet(cls, "licenseNumber", &ResultViewController::licenseNumber);
    addOutlet(cls, "backArrow", &ResultViewController::backArrow);
    addOutlet(cls, "resultClose", &ResultViewController::resultClose);
    addOutlet(cls, "resultImage", &ResultViewController::resultImage);
    addOutlet(cls, "resultStatus", &ResultViewController::resultStatus);
    addOutlet(cls, "resultDescription", &ResultViewController::resultDescription);
    addOutlet(cls, "resultView", &ResultViewController::resultView);
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

}  // namespace kandorell
