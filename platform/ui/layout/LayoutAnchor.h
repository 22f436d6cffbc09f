#pragma once

#include <memory>

#include "platform/ui/layout/LayoutAttribute.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutItem.h"

namespace platform::ui::layout {

// One attribute of an item, to make constraints from: "view.top == other.bottom + 8". The
// constraints come back inactive; an anchor of another axis or kind gives a constraint that the
// engine reports as invalid when it is laid out.
class LayoutAnchor {
 public:
  LayoutAnchor(std::weak_ptr<LayoutItem> item, LayoutAttribute attribute)
      : item_(std::move(item)), attribute_(attribute) {}

  std::shared_ptr<LayoutItem> item() const { return item_.lock(); }
  LayoutAttribute attribute() const { return attribute_; }

  std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other,
                                                      double constant = 0) const;
  std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutAnchor& other,
                                                                   double constant = 0) const;
  std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutAnchor& other,
                                                                double constant = 0) const;
  // Width and height against another dimension, scaled.
  std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutAnchor& other, double multiplier,
                                                      double constant) const;
  // Width and height against a constant.
  std::shared_ptr<LayoutConstraint> constraintEqualToConstant(double constant) const;
  std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(double constant) const;
  std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(double constant) const;

 private:
  std::shared_ptr<LayoutConstraint> against(const LayoutAnchor& other, Relation relation,
                                            double multiplier, double constant) const;

  std::weak_ptr<LayoutItem> item_;
  LayoutAttribute attribute_;
};

}  // namespace platform::ui::layout
