#include "flow/capture/CaptureViewController.h"

namespace kandorell {

const platform::foundation::Class& CaptureViewController::staticClass() {
  static const platform::foundation::Class cls(
      "CaptureViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<CaptureViewController>(); });
  return cls;
}

}  // namespace kandorell
