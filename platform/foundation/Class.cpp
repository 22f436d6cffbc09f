/*
 * Keeps a global table from class name to Class and gives each class its own method and property
 * tables. Lookups walk the superclass chain and lock only the class being searched, so the nearest
 * class that defines a name wins.
 */
#include "platform/foundation/Class.h"

namespace platform::foundation {

namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, const Class*, std::less<>> classes;
};
Registry& registry() {
  static Registry instance;
  return instance;
}
}  // namespace

Class::Class(std::string name, const Class* superclass, Factory factory)
    : name_(std::move(name)), superclass_(superclass), factory_(std::move(factory)) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  // A later Class with the same name replaces this entry.
  reg.classes[name_] = this;
}

bool Class::isSubclassOf(const Class& other) const {
  // The walk starts at this class, so a class counts as a subclass of itself.
  for (const Class* c = this; c; c = c->superclass_) {
    if (c == &other)
      return true;
  }
  return false;
}

const Class& Class::addMethod(std::string selector, Method method) const {
  std::lock_guard lock(mutex_);
  // Replaces any method with that selector in this class only; superclasses keep theirs.
  methods_[std::move(selector)] = std::move(method);
  return *this;
}

const Class& Class::addProperty(std::string key, Getter getter, Setter setter) const {
  std::lock_guard lock(mutex_);
  properties_[std::move(key)] = {std::move(getter), std::move(setter)};
  return *this;
}

std::optional<Class::Method> Class::method(std::string_view selector) const {
  for (const Class* c = this; c; c = c->superclass_) {
    std::lock_guard lock(c->mutex_);
    if (auto it = c->methods_.find(selector); it != c->methods_.end())
      return it->second;
  }
  return std::nullopt;
}

std::optional<std::pair<Class::Getter, Class::Setter>> Class::property(std::string_view key) const {
  for (const Class* c = this; c; c = c->superclass_) {
    std::lock_guard lock(c->mutex_);
    if (auto it = c->properties_.find(key); it != c->properties_.end())
      return it->second;
  }
  return std::nullopt;
}

std::shared_ptr<Object> Class::make() const {
  // Returns null when no factory was given.
  return factory_ ? factory_() : nullptr;
}

const Class* Class::named(std::string_view name) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto it = reg.classes.find(name);
  return it == reg.classes.end() ? nullptr : it->second;
}

}  // namespace platform::foundation
