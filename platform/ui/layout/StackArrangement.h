#pragma once

#include <memory>
#include <vector>

#include "platform/ui/layout/LayoutAttribute.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutItem.h"

namespace platform::ui::layout {

enum class StackDistribution { fill, fillEqually };
// Across the axis: fill both edges, or keep to the leading edge (top in a horizontal stack), the
// centre or the trailing edge (bottom).
enum class StackAlignment { fill, leading, center, trailing };

// How a stack lines up its arranged items. Visible items are chained along the axis, edge to
// edge with the spacing between them; hidden ones take no space and sit at the stack's origin.
struct StackArrangement {
  LayoutAxis axis = LayoutAxis::horizontal;
  double spacing = 0;
  StackDistribution distribution = StackDistribution::fill;
  StackAlignment alignment = StackAlignment::fill;

  // The constraints the stack installs on itself for these items (in order), not yet active.
  // The items should not translate their autoresizing masks.
  std::vector<std::shared_ptr<LayoutConstraint>> constraints(
      const std::shared_ptr<LayoutItem>& stack,
      const std::vector<std::shared_ptr<LayoutItem>>& arranged) const;
};

}  // namespace platform::ui::layout
