#pragma once

#include <string>

namespace platform::ui::storyboard {

// The attributes and relations of a constraint, named as the layout engine names them.
enum class ConstraintAttribute {
  left,
  right,
  top,
  bottom,
  leading,
  trailing,
  width,
  height,
  centerX,
  centerY
};
enum class ConstraintRelation { equal, lessThanOrEqual, greaterThanOrEqual };

// "first.firstAttribute relation multiplier * second.secondAttribute + constant", or
// "first.firstAttribute relation constant" when there is no second item. Items are node ids of
// the same scope; a second item written as "superview" is stored as the parent's id.
struct ConstraintDescription {
  std::string id;  // as written, or generated when the file gives none
  std::string firstItem;
  ConstraintAttribute firstAttribute = ConstraintAttribute::top;
  ConstraintRelation relation = ConstraintRelation::equal;
  std::string secondItem;  // empty: against the constant alone
  ConstraintAttribute secondAttribute = ConstraintAttribute::top;
  double multiplier = 1;
  double constant = 0;
  float priority = 1000;
  int line = 0;

  bool hasSecondItem() const { return !secondItem.empty(); }
};

}  // namespace platform::ui::storyboard
