#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace kandorell {

// A row of the selection screen's ID-type table, from the scene's prototype cell "idTypeCell".
class IDTypeCell : public platform::ui::TableViewCell {
 public:
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  std::weak_ptr<platform::ui::Label> idTypeLabel;
  std::weak_ptr<platform::ui::View> idBgView;
};

}  // namespace kandorell
