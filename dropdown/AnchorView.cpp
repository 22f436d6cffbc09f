/*
 * Lets an AnchorView reach a plain view through the dynamic message interface.
 * adoptOnPlatformClasses adds a "plainView" method to View and BarButtonItem once, and plainView()
 * sends that message to the weakly held anchor and unwraps the std::any answer.
 */
#include "dropdown/AnchorView.h"

#include <any>

namespace kandorell {

using platform::foundation::Object;
using platform::ui::BarButtonItem;
using platform::ui::View;

void AnchorView::adoptOnPlatformClasses() {
  // The static's initializer runs once, so repeated constructions of AnchorView add the methods
  // only once.
  static const bool adopted = [] {
    View::staticClass().addMethod("plainView", [](Object& self, const std::any&) -> std::any {
      return std::static_pointer_cast<View>(static_cast<View&>(self).shared_from_this());
    });
    BarButtonItem::staticClass().addMethod(
        "plainView", [](Object& self, const std::any&) -> std::any {
          const auto value = self.valueForKey("view");
          // A missing value, or one of another type, yields an empty pointer because the pointer
          // form of any_cast returns null instead of throwing.
          const auto* view = value ? std::any_cast<std::shared_ptr<View>>(&*value) : nullptr;
          return view ? *view : std::shared_ptr<View>();
        });
    return true;
  }();
  (void)adopted;
}

bool AnchorView::isBarButtonItem() const {
  return std::dynamic_pointer_cast<BarButtonItem>(object_.lock()) != nullptr;
}

std::shared_ptr<View> AnchorView::plainView() const {
  const auto object = object_.lock();
  if (!object)
    return nullptr;
  const auto answer = object->perform("plainView");
  const auto* view = answer ? std::any_cast<std::shared_ptr<View>>(&*answer) : nullptr;
  return view ? *view : nullptr;
}

}  // namespace kandorell
