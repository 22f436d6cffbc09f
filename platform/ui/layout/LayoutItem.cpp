/*
 * Implements the non-virtual parts of LayoutItem: the autoresizing flag, the per-axis hugging and
 * compression-resistance priorities, the list of installed constraints, and the mapping from
 * attributes to expressions over the item's four frame variables. Each setter calls
 * constraintsDidChange only when state really changes. A constraint records its installing item in
 * owner_, and addConstraint, removeConstraint and the destructor keep that back-pointer in step
 * with constraints_.
 */
#include "platform/ui/layout/LayoutItem.h"

#include <algorithm>

#include "platform/ui/layout/LayoutConstraint.h"

namespace platform::ui::layout {

namespace {
// Horizontal selects slot 0 and vertical slot 1 of the two-element priority arrays.
int indexOf(LayoutAxis axis) {
  return axis == LayoutAxis::horizontal ? 0 : 1;
}
}  // namespace

LayoutItem::LayoutItem() = default;

// Constraints can outlive the item through other shared_ptrs, so their owner pointers are cleared
// here.
LayoutItem::~LayoutItem() {
  for (const auto& constraint : constraints_)
    constraint->owner_ = nullptr;
}

void LayoutItem::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
  if (translates == translatesAutoresizingMask_)
    return;
  translatesAutoresizingMask_ = translates;
  constraintsDidChange();
}

float LayoutItem::contentHuggingPriority(LayoutAxis axis) const {
  return hugging_[indexOf(axis)];
}

void LayoutItem::setContentHuggingPriority(float priority, LayoutAxis axis) {
  setAxisPriority(hugging_, priority, axis);
}

float LayoutItem::contentCompressionResistancePriority(LayoutAxis axis) const {
  return compressionResistance_[indexOf(axis)];
}

void LayoutItem::setContentCompressionResistancePriority(float priority, LayoutAxis axis) {
  setAxisPriority(compressionResistance_, priority, axis);
}

// Values outside 1 to 1000 and unchanged values are ignored, so setting 0 or 1001 neither stores
// nothing nor notifies.
void LayoutItem::setAxisPriority(float (&priorities)[2], float priority, LayoutAxis axis) {
  if (!isValidPriority(priority) || priorities[indexOf(axis)] == priority)
    return;
  priorities[indexOf(axis)] = priority;
  constraintsDidChange();
}

void LayoutItem::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  // A null constraint, or one already installed here, is a no-op, so the list never holds
  // duplicates.
  if (!constraint || constraint->owner_ == this)
    return;
  // A constraint lives on one item at a time: it is first removed from its previous owner, which
  // notifies that owner.
  if (LayoutItem* previous = constraint->owner_)
    previous->removeConstraint(constraint);
  constraints_.push_back(constraint);
  constraint->owner_ = this;
  constraintsDidChange();
}

void LayoutItem::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints)
    addConstraint(constraint);
}

void LayoutItem::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
  if (it == constraints_.end())
    return;
  constraints_.erase(it);
  constraint->owner_ = nullptr;
  constraintsDidChange();
}

Expression LayoutItem::expressionFor(LayoutAttribute attribute) const {
  switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
      return left_;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
      // Leading and trailing map to the same edges as left and right; the far edge is derived,
      // e.g. left 10 and width 40 give right 50.
      return left_ + width_;
    case LayoutAttribute::top:
      return top_;
    case LayoutAttribute::bottom:
      return top_ + height_;
    case LayoutAttribute::width:
      return width_;
    case LayoutAttribute::height:
      return height_;
    case LayoutAttribute::centerX:
      // The centre is the near edge plus half the size, e.g. left 10 and width 40 give 30.
      return left_ + 0.5 * Expression(width_);
    case LayoutAttribute::centerY:
      return top_ + 0.5 * Expression(height_);
    case LayoutAttribute::notAnAttribute:
      break;
  }
  // notAnAttribute yields an empty expression.
  return {};
}

LayoutItem* LayoutItem::commonAncestor(LayoutItem* a, LayoutItem* b) {
  // With one side null the other is returned, so passing only one item gives that item.
  if (!a || !b)
    return a ? a : b;
  // For each ancestor of a, starting with a itself, b's whole chain is walked; the first match is
  // the nearest ancestor of a that also holds b.
  for (LayoutItem* x = a; x; x = x->layoutSuperitem().get()) {
    for (LayoutItem* y = b; y; y = y->layoutSuperitem().get()) {
      if (x == y)
        return x;
    }
  }
  return nullptr;
}

}  // namespace platform::ui::layout
