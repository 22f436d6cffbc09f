#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Class.h"

namespace platform::foundation {

// The root of reference types that the run time reaches by name. Objects live in shared_ptr;
// "weak" references are weak_ptr.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  static const Class& staticClass();
  // Each subclass that adds methods or properties overrides this with its own Class.
  virtual const Class& objectClass() const { return staticClass(); }

  bool respondsTo(std::string_view selector) const;
  // Calls the named method; absent when the class has none.
  std::optional<std::any> perform(std::string_view selector, const std::any& argument = {});

  // Key-value access through the class's property table; absent / false for unknown keys.
  std::optional<std::any> valueForKey(std::string_view key) const;
  bool setValueForKey(std::string_view key, const std::any& value);

  // The printed form used in diagnostic lines.
  virtual std::string description() const;
};

}  // namespace platform::foundation
