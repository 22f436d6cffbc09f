#pragma once

#include <optional>
#include <string>

#include "platform/gfx/Color.h"

namespace kandorell {

// The host's look settings. `btnBackgroundColor` is the accent of buttons, the scan line,
// prompts and highlights; `bTnTextColor` the text colour of the primary buttons.
struct Appearance {
  std::optional<std::string> greeting;
  std::string actionText;
  platform::gfx::Color bTnTextColor;
  std::string userName;
  platform::gfx::Color btnBackgroundColor;

  Appearance(std::optional<std::string> greeting, std::string actionText,
             platform::gfx::Color bTnTextColor, std::string userName,
             platform::gfx::Color btnBackgroundColor)
      : greeting(std::move(greeting)),
        actionText(std::move(actionText)),
        bTnTextColor(bTnTextColor),
        userName(std::move(userName)),
        btnBackgroundColor(btnBackgroundColor) {}
};

}  // namespace kandorell
