#pragma once

#include <string>

namespace platform::net {

// The response part of an answer: the address that answered and the HTTP status.
struct HTTPURLResponse {
  std::string url;
  int statusCode = 0;
};

}  // namespace platform::net
