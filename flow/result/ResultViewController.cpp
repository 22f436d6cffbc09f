#include "flow/result/ResultViewController.h"

namespace kandorell {

const platform::foundation::Class& ResultViewController::staticClass() {
  static const platform::foundation::Class cls(
      "ResultViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<ResultViewController>(); });
  return cls;
}

}  // namespace kandorell
