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

  T get() const { return getter_(); }
  void set(T value) const { setter_(std::move(value)); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

}  // namespace platform::declarative
