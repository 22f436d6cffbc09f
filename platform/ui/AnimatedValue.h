#pragma once

#include <optional>
#include <variant>

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

namespace platform::ui {

// The layer properties that view animations interpolate.
enum class AnimatedKey { opacity, position, bounds, transform, backgroundColor };

using AnimatedValue =
    std::variant<double, gfx::Point, gfx::Rect, gfx::AffineTransform, std::optional<gfx::Color>>;

// The value a share `progress` of the way from `from` to `to` (both of the same kind).
AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double progress);

}  // namespace platform::ui
