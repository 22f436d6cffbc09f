#include "platform/foundation/Date.h"

#include <chrono>

namespace platform::foundation {

Date Date::now() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return {std::chrono::duration<double>(sinceEpoch).count()};
}

}  // namespace platform::foundation
