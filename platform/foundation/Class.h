#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

class Object;

// A class as the run time sees it: a name, a superclass, and tables of named methods ("selectors")
// and properties. Target/action, notification observers, storyboard outlets and actions and the
// appearance proxy all reach objects through these tables. Classes register themselves by name
// when first made.
class Class {
 public:
  using Method = std::function<std::any(Object& self, const std::any& argument)>;
  using Getter = std::function<std::any(const Object& self)>;
  using Setter = std::function<void(Object& self, const std::any& value)>;
  using Factory = std::function<std::shared_ptr<Object>()>;

  Class(std::string name, const Class* superclass, Factory factory = nullptr);
  Class(const Class&) = delete;
  Class& operator=(const Class&) = delete;

  const std::string& name() const { return name_; }
  const Class* superclass() const { return superclass_; }
  bool isSubclassOf(const Class& other) const;

  // Methods and properties can be added at any time, also from outside the class.
  const Class& addMethod(std::string selector, Method method) const;
  const Class& addProperty(std::string key, Getter getter, Setter setter) const;

  // Looked up here, then in the superclasses.
  std::optional<Method> method(std::string_view selector) const;
  std::optional<std::pair<Getter, Setter>> property(std::string_view key) const;

  // A new instance made by the class's factory; null when it has none.
  std::shared_ptr<Object> make() const;

  // The registered class of that name, or null.
  static const Class* named(std::string_view name);

 private:
  std::string name_;
  const Class* superclass_;
  Factory factory_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, Method, std::less<>> methods_;
  mutable std::map<std::string, std::pair<Getter, Setter>, std::less<>> properties_;
};

// Adapts a member function to a Class::Method. The argument reaches the function when it holds
// the parameter's type (an object sender arrives as shared_ptr<Object> and is cast down);
// otherwise the function gets a default value.
template <typename T>
Class::Method method(void (T::*function)()) {
  return [function](Object& self, const std::any&) -> std::any {
    (static_cast<T&>(self).*function)();
    return {};
  };
}

namespace detail {
template <typename A>
struct ArgumentCast {
  static A from(const std::any& argument) {
    if (const A* value = std::any_cast<A>(&argument))
      return *value;
    return A{};
  }
};
template <typename U>
struct ArgumentCast<std::shared_ptr<U>> {
  static std::shared_ptr<U> from(const std::any& argument) {
    if (const auto* value = std::any_cast<std::shared_ptr<U>>(&argument))
      return *value;
    if (const auto* object = std::any_cast<std::shared_ptr<Object>>(&argument)) {
      return std::dynamic_pointer_cast<U>(*object);
    }
    return nullptr;
  }
};
}  // namespace detail

template <typename T, typename A>
Class::Method method(void (T::*function)(A)) {
  using Plain = std::remove_cvref_t<A>;
  return [function](Object& self, const std::any& argument) -> std::any {
    (static_cast<T&>(self).*function)(detail::ArgumentCast<Plain>::from(argument));
    return {};
  };
}

template <typename T, typename R>
Class::Method method(R (T::*function)()) {
  return [function](Object& self, const std::any&) -> std::any {
    return std::any((static_cast<T&>(self).*function)());
  };
}

}  // namespace platform::foundation
