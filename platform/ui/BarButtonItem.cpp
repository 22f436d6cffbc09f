/*
 * Describes bar button items to the runtime class system, with a single "view" property. The
 * getter returns an empty any when there is no view. The setter accepts only a shared_ptr<View>
 * and clears the view for any other value.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace platform::ui {

using foundation::Class;
using foundation::Object;

std::shared_ptr<BarButtonItem> BarButtonItem::make(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->view_ = std::move(view);
  return item;
}

const Class& BarButtonItem::staticClass() {
  static const Class cls("UIBarButtonItem", &Object::staticClass(), [] { return make(); });
  // The static initializer adds the property once, on the first call, and every later call returns
  // the same class.
  static const bool properties = [] {
    cls.addProperty(
        "view",
        [](const Object& self) -> std::any {
          const auto& view = static_cast<const BarButtonItem&>(self).view_;
          return view ? std::any(view) : std::any();
        },
        [](Object& self, const std::any& value) {
          const auto* view = std::any_cast<std::shared_ptr<View>>(&value);
          // Any other held type, including an empty any, clears the view.
          static_cast<BarButtonItem&>(self).view_ = view ? *view : nullptr;
        });
    return true;
  }();
  (void)properties;
  return cls;
}

}  // namespace platform::ui
