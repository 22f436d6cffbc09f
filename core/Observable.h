#pragma once

#include <functional>
#include <utility>

namespace kandorell {

// A value with one optional listener. Binding calls the listener at once with the current
// value; every assignment then calls it with the new value, on the assigning thread.
template <typename T>
class Observable {
 public:
  using Listener = std::function<void(const T&)>;

  explicit Observable(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }

  void setValue(T value) {
    value_ = std::move(value);
    if (!listener_)
      return;
    // Copies, so that a listener may assign again or bind another listener.
    const Listener listener = listener_;
    const T current = value_;
    listener(current);
  }

  // Replaces any earlier listener.
  void bind(Listener listener) {
    const T current = value_;
    listener(current);
    listener_ = std::move(listener);
  }

 private:
  T value_;
  Listener listener_;
};

}  // namespace kandorell
