#pragma once

#include "platform/gfx/Geometry.h"

namespace platform::ui {

// The device screen: its size in points and its pixels per point. The shells and tests set them.
class Screen {
 public:
  static Screen& main();

  gfx::Rect bounds() const { return gfx::Rect(gfx::Point{}, size_); }
  double scale() const { return scale_; }
  void setSize(gfx::Size size) { size_ = size; }
  void setScale(double scale) { scale_ = scale > 0 ? scale : 1; }

 private:
  Screen() = default;
  gfx::Size size_{390, 844};
  double scale_ = 3;
};

}  // namespace platform::ui
