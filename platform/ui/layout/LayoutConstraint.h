#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/layout/Constraint.h"
#include "platform/ui/layout/LayoutAttribute.h"
#include "platform/ui/layout/LayoutItem.h"

namespace platform::ui::layout {

// "first.attribute relation multiplier * second.attribute + constant", or against the constant
// alone when there is no second item. Items, attributes, relation and multiplier are fixed; the
// constant, priority and identifier can change at any time. A constraint is active while it is
// installed on an item; the items are held weakly.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
 public:
  using Failure = std::optional<foundation::Error>;

  static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<LayoutItem>& firstItem,
                                                LayoutAttribute firstAttribute, Relation relation,
                                                const std::shared_ptr<LayoutItem>& secondItem,
                                                LayoutAttribute secondAttribute,
                                                double multiplier = 1, double constant = 0);
  static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<LayoutItem>& firstItem,
                                                LayoutAttribute firstAttribute, Relation relation,
                                                double constant);

  std::shared_ptr<LayoutItem> firstItem() const { return firstItem_.lock(); }
  LayoutAttribute firstAttribute() const { return firstAttribute_; }
  Relation relation() const { return relation_; }
  std::shared_ptr<LayoutItem> secondItem() const { return secondItem_.lock(); }
  LayoutAttribute secondAttribute() const { return secondAttribute_; }
  bool hasSecondItem() const { return hasSecondItem_; }
  double multiplier() const { return multiplier_; }

  double constant() const { return constant_; }
  // A value equal to the current one, or one that is not finite, changes nothing.
  void setConstant(double constant);
  float priority() const { return priority_; }
  // Priorities run from 1 to 1000; a value outside changes nothing.
  void setPriority(float priority);
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  bool isActive() const { return owner_ != nullptr; }
  LayoutItem* installedOn() const { return owner_; }
  // Activating installs the constraint on the closest common ancestor of its items; it fails when
  // an item is gone or the items are in different trees.
  Failure setActive(bool active);
  static Failure activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
  static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

  // The solver's form: "first - multiplier * second - constant relation 0". Empty without items.
  std::optional<Constraint> solverConstraint() const;
  std::string description() const;

 private:
  friend class LayoutItem;
  LayoutConstraint() = default;
  void changed();

  std::weak_ptr<LayoutItem> firstItem_;
  LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
  Relation relation_ = Relation::equal;
  std::weak_ptr<LayoutItem> secondItem_;
  LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
  bool hasSecondItem_ = false;
  double multiplier_ = 1;
  double constant_ = 0;
  float priority_ = priority::required;
  std::string identifier_;
  LayoutItem* owner_ = nullptr;
};

}  // namespace platform::ui::layout
