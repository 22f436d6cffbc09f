#pragma once

#include <optional>

#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutAnchor.h"

namespace kandorell {

// Operations the screens share on their views.
struct ViewExtension {
  using Anchor = std::optional<platform::ui::layout::LayoutAnchor>;

  // Centres the view on the given anchors with active constraints, each only when given.
  static void anchorCenter(platform::ui::View& view, const Anchor& centerX, const Anchor& centerY);
  // Pins the view's edges to the given anchors, inset by the paddings (bottom and right
  // negated), and fixes its width and height when given; each constraint only when given.
  static void anchorEdges(platform::ui::View& view, const Anchor& top, const Anchor& bottom,
                          const Anchor& leading, const Anchor& trailing, double paddingTop,
                          double paddingBottom, double paddingLeft, double paddingRight,
                          std::optional<double> width, std::optional<double> height);
  // Removes every direct subview, in order, then the view itself from its superview.
  static void removeWithSubviews(platform::ui::View& view);
};

}  // namespace kandorell
