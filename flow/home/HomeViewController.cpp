#include "flow/home/HomeViewController.h"

namespace kandorell {

const platform::foundation::Class& HomeViewController::staticClass() {
  static const platform::foundation::Class cls(
      "HomeViewController", &platform::ui::ViewController::staticClass(),
      [] { return std::make_shared<HomeViewController>(); });
  return cls;
}

}  // namespace kandorell
