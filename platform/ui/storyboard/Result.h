#pragma once

#include <utility>
#include <variant>

#include "platform/foundation/Error.h"

namespace platform::ui::storyboard {

// A value, or the error that kept it from being made.
template <typename T>
class Result {
 public:
  Result(T value) : data_(std::move(value)) {}
  Result(foundation::Error error) : data_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(data_); }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<T>(data_); }
  T& value() & { return std::get<T>(data_); }
  T&& value() && { return std::get<T>(std::move(data_)); }
  const T* operator->() const { return &value(); }

  // Only when not ok().
  const foundation::Error& error() const { return std::get<foundation::Error>(data_); }

 private:
  std::variant<T, foundation::Error> data_;
};

}  // namespace platform::ui::storyboard
