#pragma once

#include <functional>
#include <utility>

namespace platform::declarative {

// Reads and writes a value that someone else owns (a host's state).
template <typename T>
class Binding {
 public:
  Binding(std::function<T()> getter, std::function<void(T)> setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}

  // Through copies: a getter or setter may assign the binding that holds it while it runs.
  T get() const {
    const auto getter = getter_;
    return getter();
  }
  void set(T value) const {
    const auto setter = setter_;
    setter(std::move(value));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

}  // namespace platform::declarative
