#pragma once

#include "platform/gfx/Geometry.h"

namespace platform::ui {

// An input event as hit testing sees it: a touch at a point in window coordinates.
struct Event {
  enum class Phase { began, ended, cancelled };
  Phase phase = Phase::began;
  gfx::Point location;
};

}  // namespace platform::ui
