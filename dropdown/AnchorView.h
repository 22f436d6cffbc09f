#pragma once

#include <concepts>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace kandorell {

// What a drop-down list is placed against, held weakly: a view (its plain view is itself) or a
// bar button item (its plain view is its value for the key "view"). Both classes answer
// "plainView" through the dynamic message interface too.
class AnchorView {
 public:
  AnchorView() = default;
  template <typename T>
  requires std::derived_from<T, platform::ui::View> ||
      std::derived_from<T, platform::ui::BarButtonItem>
      AnchorView(const std::shared_ptr<T>& object) : object_(object) {
    adoptOnPlatformClasses();
  }

  // Gives both platform classes their "plainView"; once, whoever asks first.
  static void adoptOnPlatformClasses();

  // The anchor object, while it exists.
  std::shared_ptr<platform::foundation::Object> object() const { return object_.lock(); }
  explicit operator bool() const { return !object_.expired(); }
  bool isBarButtonItem() const;
  // Null when the anchor is gone, or when a bar button item has no view.
  std::shared_ptr<platform::ui::View> plainView() const;

 private:
  std::weak_ptr<platform::foundation::Object> object_;
};

}  // namespace kandorell
