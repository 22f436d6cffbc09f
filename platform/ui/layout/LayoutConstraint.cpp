/*
 * Builds anchor-style constraints, installs them on the closest common ancestor of their items or
 * takes them off their owner, turns them into the solver's linear form, and describes them as
 * text. A change to the constant or priority of an installed constraint is reported to its owner
 * through changed, which is how a later layout pass learns of it.
 */
#include "platform/ui/layout/LayoutConstraint.h"

#include <cmath>
#include <sstream>

#include "platform/ui/layout/LayoutError.h"

namespace platform::ui::layout {

namespace {
// Relation::equal, and any value outside the enumerators, gives ==.
const char* symbolOf(Relation relation) {
  switch (relation) {
    case Relation::lessThanOrEqual:
      return "<=";
    case Relation::greaterThanOrEqual:
      return ">=";
    case Relation::equal:
      break;
  }
  return "==";
}
}  // namespace

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(
    const std::shared_ptr<LayoutItem>& firstItem, LayoutAttribute firstAttribute, Relation relation,
    const std::shared_ptr<LayoutItem>& secondItem, LayoutAttribute secondAttribute,
    double multiplier, double constant) {
  // The constructor is private, and the object is held by shared_ptr from the start, which
  // shared_from_this in setActive requires.
  std::shared_ptr<LayoutConstraint> c(new LayoutConstraint());
  c->firstItem_ = firstItem;
  c->firstAttribute_ = firstAttribute;
  c->relation_ = relation;
  // A second item without an attribute, or an attribute without an item, leaves no second item,
  // and the constraint compares against the constant alone.
  c->hasSecondItem_ = secondItem && secondAttribute != LayoutAttribute::notAnAttribute;
  if (c->hasSecondItem_) {
    c->secondItem_ = secondItem;
    c->secondAttribute_ = secondAttribute;
  }
  c->multiplier_ = std::isfinite(multiplier) ? multiplier : 1;
  c->constant_ = std::isfinite(constant) ? constant : 0;
  return c;
}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(
    const std::shared_ptr<LayoutItem>& firstItem, LayoutAttribute firstAttribute, Relation relation,
    double constant) {
  return make(firstItem, firstAttribute, relation, nullptr, LayoutAttribute::notAnAttribute, 1,
              constant);
}

void LayoutConstraint::setConstant(double constant) {
  if (constant == constant_ || !std::isfinite(constant))
    return;
  constant_ = constant;
  changed();
}

void LayoutConstraint::setPriority(float priority) {
  if (priority == priority_ || !isValidPriority(priority))
    return;
  priority_ = priority;
  changed();
}

void LayoutConstraint::changed() {
  // An inactive constraint has no owner to notify; solverConstraint reads the stored value
  // whenever it is called.
  if (owner_)
    owner_->constraintsDidChange();
}

LayoutConstraint::Failure LayoutConstraint::setActive(bool active) {
  if (!active) {
    if (owner_) {
      owner_->removeConstraint(shared_from_this());
    }
    // Deactivating a constraint that is not installed does nothing and is not a failure.
    return std::nullopt;
  }
  const auto first = firstItem();
  const auto second = secondItem();
  if (!first || (hasSecondItem_ && !second)) {
    return layoutError(LayoutErrorCode::invalidConstraint,
                       "The constraint's item no longer exists: " + description());
  }
  LayoutItem* ancestor = LayoutItem::commonAncestor(first.get(), second.get());
  if (!ancestor) {
    return layoutError(LayoutErrorCode::invalidConstraint,
                       "The constraint's items have no common ancestor: " + description());
  }
  ancestor->addConstraint(shared_from_this());
  return std::nullopt;
}

LayoutConstraint::Failure LayoutConstraint::activate(
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  Failure first;
  for (const auto& constraint : constraints) {
    // Every constraint is tried even after a failure; only the first failure is returned.
    Failure failure = constraint->setActive(true);
    if (failure && !first)
      first = std::move(failure);
  }
  return first;
}

void LayoutConstraint::deactivate(
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints)
    constraint->setActive(false);
}

std::optional<Constraint> LayoutConstraint::solverConstraint() const {
  const auto first = firstItem();
  const auto second = secondItem();
  if (!first || (hasSecondItem_ && !second))
    return std::nullopt;
  // For view.top == other.bottom + 8 this builds top - 1 * bottom - 8 == 0.
  Expression expression = first->expressionFor(firstAttribute_);
  if (second)
    expression = expression - multiplier_ * second->expressionFor(secondAttribute_);
  expression.constant -= constant_;
  return Constraint(std::move(expression), relation_, priority_, description());
}

std::string LayoutConstraint::description() const {
  std::ostringstream out;
  if (!identifier_.empty())
    out << identifier_ << ": ";
  const auto first = firstItem();
  const auto second = secondItem();
  // A side whose item has been released prints <gone>. For example, identifier pad, priority 750
  // and constant -4 give "pad: a.top == b.bottom - 4 @750", where a and b are the items' own
  // layoutDescription text.
  out << (first ? first->layoutDescription() : std::string("<gone>")) << '.'
      << nameOf(firstAttribute_) << ' ' << symbolOf(relation_) << ' ';
  if (hasSecondItem_) {
    out << (second ? second->layoutDescription() : std::string("<gone>")) << '.'
        << nameOf(secondAttribute_);
    if (multiplier_ != 1)
      out << " * " << multiplier_;
    if (constant_ != 0)
      out << (constant_ < 0 ? " - " : " + ") << std::abs(constant_);
  } else {
    out << constant_;
  }
  if (priority_ < priority::required)
    out << " @" << priority_;
  return out.str();
}

}  // namespace platform::ui::layout
