#pragma once

#include <functional>
#include <mutex>
#include <optional>

namespace platform::dispatch {

// A value made on first use, exactly once: when first uses race, one thread makes it and the
// others wait for it.
template <typename T>
class Lazy {
 public:
  explicit Lazy(std::function<T()> make) : make_(std::move(make)) {}

  T& get() {
    std::call_once(once_, [this] { value_.emplace(make_()); });
    return *value_;
  }
  T& operator*() { return get(); }
  T* operator->() { return &get(); }

 private:
  std::function<T()> make_;
  std::once_flag once_;
  std::optional<T> value_;
};

}  // namespace platform::dispatch
