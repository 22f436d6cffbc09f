/*
 * Lines up arranged subviews with constraints that it builds itself from a stack arrangement of
 * axis, spacing, distribution and alignment. Every change to those settings or to the arranged
 * list only marks constraints as needing an update; updateConstraints then swaps the constraints
 * it installed last time for freshly built ones. Arranged views are kept in order in arranged_ and
 * are always subviews too; a view removed as a subview also leaves the arranged list through
 * willRemoveSubview, while removeArrangedSubview leaves it a subview.
 */
#include "platform/ui/StackView.h"

#include <algorithm>

namespace platform::ui {

using foundation::Class;

std::shared_ptr<StackView> StackView::make(
    const std::vector<std::shared_ptr<View>>& arrangedSubviews) {
  auto stack = std::make_shared<StackView>();
  for (const auto& view : arrangedSubviews)
    stack->addArrangedSubview(view);
  // Asks for constraints even with no arranged views, so the arrangement's constraints for an
  // empty stack are built too.
  stack->setNeedsUpdateConstraints();
  return stack;
}

const Class& StackView::staticClass() {
  static const Class cls("UIStackView", &View::staticClass(), [] { return make(); });
  return cls;
}

void StackView::setAxis(layout::LayoutAxis axis) {
  arrangement_.axis = axis;
  setNeedsUpdateConstraints();
}

void StackView::setSpacing(double spacing) {
  arrangement_.spacing = spacing;
  setNeedsUpdateConstraints();
}

void StackView::setDistribution(layout::StackDistribution distribution) {
  arrangement_.distribution = distribution;
  setNeedsUpdateConstraints();
}

void StackView::setAlignment(layout::StackAlignment alignment) {
  arrangement_.alignment = alignment;
  setNeedsUpdateConstraints();
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) {
  insertArrangedSubview(view, arranged_.size());
}

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view || view.get() == this)
    return;
  // Forgetting first turns a second insert into a move: with [a, b, c], inserting a at 2 forgets
  // it to [b, c] and then appends, giving [b, c, a].
  forget(*view);
  if (view->superview().get() != this)
    addSubview(view);
  if (view->superview().get() != this)
    return;  // refused: an ancestor of the stack
  // Arranged views are placed by the stack's constraints rather than an autoresizing mask.
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  // An index past the end appends.
  index = std::min(index, arranged_.size());
  arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
  setNeedsUpdateConstraints();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
  if (view)
    forget(*view);
}

void StackView::willRemoveSubview(const std::shared_ptr<View>& subview) {
  // Keeps the arranged list limited to subviews when a view leaves the stack in any way.
  forget(*subview);
}

void StackView::forget(const View& view) {
  auto it = std::find_if(arranged_.begin(), arranged_.end(),
                         [&view](const auto& arranged) { return arranged.get() == &view; });
  if (it == arranged_.end())
    return;
  arranged_.erase(it);
  setNeedsUpdateConstraints();
}

void StackView::updateConstraints() {
  // Only constraints this stack added last time are removed, so others on the view remain.
  for (const auto& constraint : installed_)
    removeConstraint(constraint);
  // The arrangement takes layout items, so the views are copied into a list of that type.
  const std::vector<std::shared_ptr<layout::LayoutItem>> items(arranged_.begin(), arranged_.end());
  installed_ = arrangement_.constraints(sharedView(), items);
  addConstraints(installed_);
  View::updateConstraints();
}

}  // namespace platform::ui
