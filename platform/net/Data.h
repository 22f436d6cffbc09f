#pragma once

#include <cstdint>
#include <vector>

namespace platform::net {

// Bytes of a request or an answer body.
using Data = std::vector<std::uint8_t>;

}  // namespace platform::net
