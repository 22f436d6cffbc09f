#include "flow/capture/CaptureViewController.h"

#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

const platform::foundation::Class& CaptureViewController::staticClass() {
  static const platform::foundation::Class cls(
      "CaptureViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<CaptureViewController>(); });
  static const bool outletsAdded = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "closeImage", &CaptureViewController::closeImage);
    addOutlet(cls, "boundedImage", &CaptureViewController::boundedImage);
    addOutlet(cls, "captureImage", &CaptureViewController::captureImage);
    addOutlet(cls, "faceInstruction", &CaptureViewController::faceInstruction);
    addOutlet(cls, "instructionView", &CaptureViewController::instructionView);
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

}  // namespace kandorell
