#pragma once

namespace platform::ui {

// How a view's content (an image) is placed in its bounds.
enum class ContentMode {
  scaleToFill,
  scaleAspectFit,
  scaleAspectFill,
  redraw,
  center,
  top,
  bottom,
  left,
  right,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};

}  // namespace platform::ui
