#pragma once

#include <string>

#include "platform/json/Value.h"

namespace kandorell {

// The service client's error. The client itself only produces unknownError; the other cases
// are there for consumers.
class RequestError {
 public:
  enum class Case {
    unknownError,
    authorizationError,
    connectionError,
    invalidRequest,
    notFound,
    invalidResponse,
    serverError,
    serverUnavailable
  };

  static RequestError unknownError(std::string message) {
    return RequestError(Case::unknownError, std::move(message), {});
  }
  static RequestError authorizationError(platform::json::Value value) {
    return RequestError(Case::authorizationError, {}, std::move(value));
  }
  static RequestError connectionError() { return RequestError(Case::connectionError); }
  static RequestError invalidRequest() { return RequestError(Case::invalidRequest); }
  static RequestError notFound() { return RequestError(Case::notFound); }
  static RequestError invalidResponse() { return RequestError(Case::invalidResponse); }
  static RequestError serverError() { return RequestError(Case::serverError); }
  static RequestError serverUnavailable() { return RequestError(Case::serverUnavailable); }

  Case kind() const { return case_; }
  // The unknownError's text; empty for the other cases.
  const std::string& message() const { return message_; }
  // The authorizationError's value; null for the other cases.
  const platform::json::Value& value() const { return value_; }

  // The case name, then its payload in parentheses: unknownError("Error reading document").
  std::string description() const;

 private:
  explicit RequestError(Case c, std::string message = {}, platform::json::Value value = {})
      : case_(c), message_(std::move(message)), value_(std::move(value)) {}

  Case case_;
  std::string message_;
  platform::json::Value value_;
};

}  // namespace kandorell
