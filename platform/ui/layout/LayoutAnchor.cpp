/*
 * Builds inactive constraints from this anchor's item and attribute, against another anchor or
 * against a constant. Every anchor-to-anchor form goes through against, and the constant forms
 * pass no second item.
 */
#include "platform/ui/layout/LayoutAnchor.h"

namespace platform::ui::layout {

std::shared_ptr<LayoutConstraint> LayoutAnchor::against(const LayoutAnchor& other,
                                                        Relation relation, double multiplier,
                                                        double constant) const {
  // Both items are locked here. If the other anchor's item is gone, make gets a null second item
  // and the result is a constraint against the constant alone, such as a.top == 8 for
  // constraintEqualTo(other, 8).
  return LayoutConstraint::make(item(), attribute_, relation, other.item(), other.attribute_,
                                multiplier, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(const LayoutAnchor& other,
                                                                  double constant) const {
  return against(other, Relation::equal, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintGreaterThanOrEqualTo(
    const LayoutAnchor& other, double constant) const {
  return against(other, Relation::greaterThanOrEqual, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualTo(
    const LayoutAnchor& other, double constant) const {
  return against(other, Relation::lessThanOrEqual, 1, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualTo(const LayoutAnchor& other,
                                                                  double multiplier,
                                                                  double constant) const {
  return against(other, Relation::equal, multiplier, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintEqualToConstant(double constant) const {
  // The constant forms use multiplier 1 and no second item, so the solver form is first.attribute
  // - constant relation 0.
  return LayoutConstraint::make(item(), attribute_, Relation::equal, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintGreaterThanOrEqualToConstant(
    double constant) const {
  return LayoutConstraint::make(item(), attribute_, Relation::greaterThanOrEqual, constant);
}

std::shared_ptr<LayoutConstraint> LayoutAnchor::constraintLessThanOrEqualToConstant(
    double constant) const {
  return LayoutConstraint::make(item(), attribute_, Relation::lessThanOrEqual, constant);
}

}  // namespace platform::ui::layout
