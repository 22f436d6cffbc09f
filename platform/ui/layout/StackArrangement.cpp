/*
 * Turns a StackArrangement's settings into inactive constraints between a stack and its arranged
 * items. Visible items are chained along the main axis from the stack's leading edge to its
 * trailing edge. Hidden ones are only pinned at the stack's origin. Across the axis, each item is
 * pinned to one edge or the centre and bounded by another edge, according to alignment. Every
 * constraint gets an identifier prefixed "stack-" and is required unless it is given
 * canvasFitPriority.
 */
#include "platform/ui/layout/StackArrangement.h"

#include <string>

namespace platform::ui::layout {

namespace {

// The attributes naming one axis's near edge, far edge, size and centre.
struct Edges {
  LayoutAttribute leading, trailing, size, center;
};

Edges along(LayoutAxis axis) {
  if (axis == LayoutAxis::horizontal) {
    return {LayoutAttribute::leading, LayoutAttribute::trailing, LayoutAttribute::width,
            LayoutAttribute::centerX};
  }
  return {LayoutAttribute::top, LayoutAttribute::bottom, LayoutAttribute::height,
          LayoutAttribute::centerY};
}

LayoutAxis crossOf(LayoutAxis axis) {
  return axis == LayoutAxis::horizontal ? LayoutAxis::vertical : LayoutAxis::horizontal;
}

// Lets a stack with no size of its own shrink to what its items need.
constexpr float canvasFitPriority = 1;

}  // namespace

std::vector<std::shared_ptr<LayoutConstraint>> StackArrangement::constraints(
    const std::shared_ptr<LayoutItem>& stack,
    const std::vector<std::shared_ptr<LayoutItem>>& arranged) const {
  std::vector<std::shared_ptr<LayoutConstraint>> out;
  // Relates two items with multiplier 1 and the constant as an offset or, when second is null,
  // fixes first's attribute to the constant alone.
  auto add = [&](const std::shared_ptr<LayoutItem>& first, LayoutAttribute firstAttribute,
                 Relation relation, const std::shared_ptr<LayoutItem>& second,
                 LayoutAttribute secondAttribute, double constant, const char* identifier,
                 float priority = priority::required) {
    auto c = second ? LayoutConstraint::make(first, firstAttribute, relation, second,
                                             secondAttribute, 1, constant)
                    : LayoutConstraint::make(first, firstAttribute, relation, constant);
    c->setPriority(priority);
    c->setIdentifier(std::string("stack-") + identifier);
    out.push_back(std::move(c));
  };
  const Edges main = along(axis);
  const Edges cross = along(crossOf(axis));

  std::vector<std::shared_ptr<LayoutItem>> visible;
  for (const auto& item : arranged) {
    if (!item)
      continue;
    // Hidden items get only their left and top pinned, with no size, so they stay out of the
    // chain.
    if (item->isHidden()) {
      add(item, LayoutAttribute::left, Relation::equal, stack, LayoutAttribute::left, 0, "hidden");
      add(item, LayoutAttribute::top, Relation::equal, stack, LayoutAttribute::top, 0, "hidden");
    } else {
      visible.push_back(item);
    }
  }
  // With nothing visible, a priority-1 main size of 0 lets the stack collapse along the axis
  // unless something stronger holds it.
  if (visible.empty()) {
    add(stack, main.size, Relation::equal, nullptr, LayoutAttribute::notAnAttribute, 0, "empty",
        canvasFitPriority);
    return out;
  }

  add(visible.front(), main.leading, Relation::equal, stack, main.leading, 0, "leading");
  for (std::size_t i = 1; i < visible.size(); ++i) {
    // Each leading edge sits spacing past the previous trailing edge; with spacing 8, a first item
    // spanning 0 to 50 puts the second at 58.
    add(visible[i], main.leading, Relation::equal, visible[i - 1], main.trailing, spacing,
        "spacing");
    // Every size is tied to the first item's, so all visible items share one size.
    if (distribution == StackDistribution::fillEqually) {
      add(visible[i], main.size, Relation::equal, visible.front(), main.size, 0, "fill-equally");
    }
  }
  // Closes the chain, so the stack's main size equals the item sizes plus spacing times one less
  // than the item count.
  add(stack, main.trailing, Relation::equal, visible.back(), main.trailing, 0, "trailing");

  // Each item is pinned to one cross edge (or the centre) and kept inside the other.
  LayoutAttribute pinned = cross.leading, bounded = cross.trailing;
  Relation bound = Relation::lessThanOrEqual;
  // Fill pins the leading edge and makes the trailing edge equal. Leading keeps the trailing edge
  // at or inside the stack's. Center pins centres and keeps the leading edge at or past the
  // stack's, which with the centre pin also bounds the trailing edge. Trailing pins trailing edges
  // and bounds the leading one.
  switch (alignment) {
    case StackAlignment::fill:
      bound = Relation::equal;
      break;
    case StackAlignment::leading:
      break;
    case StackAlignment::center:
      pinned = cross.center;
      bounded = cross.leading;
      bound = Relation::greaterThanOrEqual;
      break;
    case StackAlignment::trailing:
      pinned = cross.trailing;
      bounded = cross.leading;
      bound = Relation::greaterThanOrEqual;
      break;
  }
  for (const auto& item : visible) {
    add(item, pinned, Relation::equal, stack, pinned, 0, "alignment");
    add(item, bounded, bound, stack, bounded, 0, "canvas");
  }
  // Without fill, the cross size is pulled toward 0 at priority 1 while the required bounds push
  // back, so the stack fits its largest item across the axis.
  if (alignment != StackAlignment::fill) {
    add(stack, cross.size, Relation::equal, nullptr, LayoutAttribute::notAnAttribute, 0,
        "canvas-fit", canvasFitPriority);
  }
  return out;
}

}  // namespace platform::ui::layout
