#pragma once

#include <string>

#include "platform/ui/layout/Constraint.h"
#include "platform/ui/layout/LayoutAttribute.h"

namespace platform::ui::storyboard {

// "first.firstAttribute relation multiplier * second.secondAttribute + constant", or
// "first.firstAttribute relation constant" when there is no second item. Items are node ids of
// the same scope; a second item written as "superview" is stored as the parent's id.
struct ConstraintDescription {
  std::string id;  // as written, or generated when the file gives none
  std::string firstItem;
  layout::LayoutAttribute firstAttribute = layout::LayoutAttribute::top;
  layout::Relation relation = layout::Relation::equal;
  std::string secondItem;  // empty: against the constant alone
  layout::LayoutAttribute secondAttribute = layout::LayoutAttribute::top;
  double multiplier = 1;
  double constant = 0;
  float priority = 1000;
  int line = 0;

  bool hasSecondItem() const { return !secondItem.empty(); }
};

}  // namespace platform::ui::storyboard
