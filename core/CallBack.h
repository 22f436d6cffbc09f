#pragma once

#include <functional>
#include <optional>

#include "platform/json/Value.h"

namespace kandorell {

// The host's result callback, handed from screen to screen; empty when there is none.
using CallBack = std::function<void(std::optional<platform::json::Dictionary>)>;

}  // namespace kandorell
