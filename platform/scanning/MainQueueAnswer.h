#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Error.h"

namespace platform::scanning {

// Hands a value or an error to a completion of (value?, error?) on the main queue; `keepAlive`
// lives until the completion has run.
template <typename T>
void answerOnMain(
    std::function<void(std::optional<T>, std::optional<foundation::Error>)> completion,
    std::variant<T, foundation::Error> result, std::shared_ptr<const void> keepAlive = nullptr) {
  dispatch::DispatchQueue::main().async([completion = std::move(completion),
                                         result = std::move(result),
                                         keepAlive = std::move(keepAlive)]() mutable {
    if (auto* value = std::get_if<T>(&result)) {
      completion(std::move(*value), std::nullopt);
    } else {
      completion(std::nullopt, std::get<foundation::Error>(std::move(result)));
    }
  });
}

}  // namespace platform::scanning
