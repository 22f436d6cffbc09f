#pragma once

#include <any>
#include <memory>
#include <string>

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
        return std::static_pointer_cast<foundation::Object>(
            (static_cast<const T&>(self).*member).lock());
      },
      [member](foundation::Object& self, const std::any& value) {
        static_cast<T&>(self).*member =
            foundation::detail::ArgumentCast<std::shared_ptr<U>>::from(value);
      });
}

}  // namespace platform::ui::storyboard
