#pragma once

#include <variant>

#include "core/RequestError.h"
#include "platform/net/Data.h"

namespace kandorell {

// The outcome of every service call: the raw body bytes, or the error.
class ApiResult {
 public:
  static ApiResult success(platform::net::Data body) { return ApiResult(std::move(body)); }
  static ApiResult failure(RequestError error) { return ApiResult(std::move(error)); }

  bool isSuccess() const { return value_.index() == 0; }
  // The success's body; null on failure.
  const platform::net::Data* body() const { return std::get_if<platform::net::Data>(&value_); }
  // The failure's error; null on success.
  const RequestError* error() const { return std::get_if<RequestError>(&value_); }

 private:
  explicit ApiResult(std::variant<platform::net::Data, RequestError> value)
      : value_(std::move(value)) {}
  std::variant<platform::net::Data, RequestError> value_;
};

}  // namespace kandorell
