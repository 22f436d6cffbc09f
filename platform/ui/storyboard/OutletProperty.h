#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/foundation/Class.h"
#include "platform/foundation/Object.h"

namespace platform::ui::storyboard {

// Makes a weak member reachable by key, so that storyboards and nibs can connect it. A value of
// another type clears it.
template <typename T, typename U>
void addOutlet(const foundation::Class& cls, std::string key, std::weak_ptr<U> T::*member) {
  cls.addProperty(
      std::move(key),
      [member](const foundation::Object& self) -> std::any {
        auto target = (static_cast<const T&>(self).*member).lock();
        if constexpr (std::is_base_of_v<foundation::Object, U>) {
          return std::static_pointer_cast<foundation::Object>(target);
        } else {
          return target;  // constraints are not run-time objects
        }
      },
      [member](foundation::Object& self, const std::any& value) {
        static_cast<T&>(self).*member =
            foundation::detail::ArgumentCast<std::shared_ptr<U>>::from(value);
      });
}

}  // namespace platform::ui::storyboard
