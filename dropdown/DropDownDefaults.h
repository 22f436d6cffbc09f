#pragma once

#include <string_view>

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace kandorell {

// The drop-down list's default look. Each value is made once, on first use, and never changes.

// The nib of the list's rows, and the reuse identifier under which the list dequeues them.
inline constexpr std::string_view defaultCellNibName = "DropDownCell";
const platform::gfx::Color& defaultTextColor();
const platform::gfx::Font& defaultTextFont();
const platform::gfx::Color& defaultBackgroundColor();
const platform::gfx::Color& defaultSelectionBackgroundColor();
const platform::gfx::Color& defaultSeparatorColor();
inline constexpr double defaultCornerRadius = 2;
inline constexpr double defaultRowHeight = 44;
// The margin kept from the keyboard and from the window's top and bottom edges.
inline constexpr double defaultHeightPadding = 20;
const platform::gfx::Color& defaultShadowColor();
inline constexpr platform::gfx::Size defaultShadowOffset{0, 0};
inline constexpr double defaultShadowRadius = 8;
const platform::gfx::AffineTransform& defaultDownScaleTransform();

}  // namespace kandorell
