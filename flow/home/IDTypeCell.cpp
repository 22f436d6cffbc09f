/*
 * Registers IDTypeCell as a table-view-cell class that can build new instances, and binds its
 * storyboard outlets "idTypeLabel" and "idBgView" to the matching weak fields.
 */
#include "flow/home/IDTypeCell.h"

#include "platform/ui/storyboard/OutletProperty.h"

namespace kandorell {

const platform::foundation::Class& IDTypeCell::staticClass() {
  static const platform::foundation::Class cls("IDTypeCell",
                                               &platform::ui::TableViewCell::staticClass(),
                                               [] { return std::make_shared<IDTypeCell>(); });
  // The lambda runs only on the first call, after cls exists. Because it initialises a
  // function-local static, later calls skip it and the outlets are never added twice.
  static const bool outletsAdded = [] {
    using platform::ui::storyboard::addOutlet;
    addOutlet(cls, "idTypeLabel", &IDTypeCell::idTypeLabel);
    addOutlet(cls, "idBgView", &IDTypeCell::idBgView);
    return true;
  }();
  (void)outletsAdded;
  return cls;
}

}  // namespace kandorell
