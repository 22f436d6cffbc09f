#pragma once

#include "platform/ui/View.h"

namespace kandorell {

// Operations the screens share on their views.
struct ViewExtension {
  // Removes every direct subview, in order, then the view itself from its superview.
  static void removeWithSubviews(platform::ui::View& view);
};

}  // namespace kandorell
