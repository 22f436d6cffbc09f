#pragma once

#include <memory>

#include "platform/foundation/Object.h"

namespace platform::ui {

class View;

// An item of a navigation bar or toolbar; a small object with an optional view, readable by
// key-value access under "view".
class BarButtonItem : public foundation::Object {
 public:
  static std::shared_ptr<BarButtonItem> make(std::shared_ptr<View> view = nullptr);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  const std::shared_ptr<View>& view() const { return view_; }
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

 private:
  std::shared_ptr<View> view_;
};

}  // namespace platform::ui
