/*
 * Layout helpers that pin a view with constraints, and one that tears down a view together with
 * its subviews.
 */
#include "flow/extensions/ViewExtension.h"

#include <vector>

namespace kandorell {

void ViewExtension::anchorCenter(platform::ui::View& view, const Anchor& centerX,
                                 const Anchor& centerY) {
  // Autoresizing masks are turned off so they add no constraints that fight the ones made here.
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  // Each absent anchor is skipped, so a view can be centred on one axis only.
  if (centerX)
    view.centerXAnchor().constraintEqualTo(*centerX)->setActive(true);
  if (centerY)
    view.centerYAnchor().constraintEqualTo(*centerY)->setActive(true);
}

void ViewExtension::anchorEdges(platform::ui::View& view, const Anchor& top, const Anchor& bottom,
                                const Anchor& leading, const Anchor& trailing, double paddingTop,
                                double paddingBottom, double paddingLeft, double paddingRight,
                                std::optional<double> width, std::optional<double> height) {
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  if (top)
    view.topAnchor().constraintEqualTo(*top, paddingTop)->setActive(true);
  // Bottom and trailing paddings are negated so that positive values move inwards: paddingBottom 8
  // puts the view's bottom 8 points above the anchor.
  if (bottom)
    view.bottomAnchor().constraintEqualTo(*bottom, -paddingBottom)->setActive(true);
  if (leading)
    view.leadingAnchor().constraintEqualTo(*leading, paddingLeft)->setActive(true);
  if (trailing)
    view.trailingAnchor().constraintEqualTo(*trailing, -paddingRight)->setActive(true);
  // Width and height are fixed only when given; otherwise the edge constraints size the view.
  if (width)
    view.widthAnchor().constraintEqualToConstant(*width)->setActive(true);
  if (height)
    view.heightAnchor().constraintEqualToConstant(*height)->setActive(true);
}

void ViewExtension::removeWithSubviews(platform::ui::View& view) {
  // A copy is iterated because removing a subview changes the view's list; only direct subviews
  // are removed, each taking its own subviews along.
  for (const auto& subview : std::vector(view.subviews()))
    subview->removeFromSuperview();
  view.removeFromSuperview();
}

}  // namespace kandorell
