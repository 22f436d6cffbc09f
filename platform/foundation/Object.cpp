/*
 * Routes name-based calls and key-value access through the Class returned by the virtual
 * objectClass, so each subclass's table decides what a name reaches. Lookups that find nothing
 * yield absent or false instead of failing.
 */
#include "platform/foundation/Object.h"

#include <cstdio>

namespace platform::foundation {

const Class& Object::staticClass() {
  static const Class cls("Object", nullptr);
  return cls;
}

bool Object::respondsTo(std::string_view selector) const {
  return objectClass().method(selector).has_value();
}

std::optional<std::any> Object::perform(std::string_view selector, const std::any& argument) {
  auto found = objectClass().method(selector);
  if (!found)
    return std::nullopt;
  return (*found)(*this, argument);
}

std::optional<std::any> Object::valueForKey(std::string_view key) const {
  auto found = objectClass().property(key);
  // The pair's first member reads the value; a key with no reader is treated like an unknown key.
  if (!found || !found->first)
    return std::nullopt;
  return found->first(*this);
}

bool Object::setValueForKey(std::string_view key, const std::any& value) {
  auto found = objectClass().property(key);
  // A key with no writer reports false and nothing changes.
  if (!found || !found->second)
    return false;
  found->second(*this, value);
  return true;
}

std::string Object::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "<" + objectClass().name() + ": " + address + ">";
}

}  // namespace platform::foundation
