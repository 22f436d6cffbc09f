#pragma once

#include <optional>
#include <string>

#include "platform/json/Value.h"

namespace kandorell {

// What the capture view model publishes for one service call.
struct Response {
  bool check = false;       // true when the call succeeded
  std::string description;  // the failure's text; empty on success
  // On success what the call returned; absent on failure.
  std::optional<platform::json::Value> object;
};

}  // namespace kandorell
