#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/layout/Expression.h"
#include "platform/ui/layout/LayoutAttribute.h"
#include "platform/ui/layout/Priority.h"

namespace platform::ui::layout {

class LayoutConstraint;

// An intrinsic size component that an item does not have.
inline constexpr double noIntrinsicMetric = -1;

// Something that constraints position: a view in a tree. It owns the four unknowns of its frame
// (in the coordinates of the tree's root) and the constraints installed on it; the tree itself,
// the frame as set and the content size come from the implementation.
class LayoutItem {
 public:
  LayoutItem();
  virtual ~LayoutItem();
  LayoutItem(const LayoutItem&) = delete;
  LayoutItem& operator=(const LayoutItem&) = delete;

  virtual std::shared_ptr<LayoutItem> layoutSuperitem() const = 0;
  virtual std::vector<LayoutItem*> layoutSubitems() const = 0;
  // The frame in the superitem's coordinates as last set; kept while the item translates its
  // autoresizing mask into constraints.
  virtual gfx::Rect layoutFrame() const = 0;
  virtual gfx::Size intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
  virtual bool isHidden() const { return false; }
  // Names the item in diagnostics.
  virtual std::string layoutDescription() const { return "item"; }
  // Called when a constraint installed here is added, removed or changed.
  virtual void constraintsDidChange() {}

  bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
  float contentHuggingPriority(LayoutAxis axis) const;
  void setContentHuggingPriority(float priority, LayoutAxis axis);
  float contentCompressionResistancePriority(LayoutAxis axis) const;
  void setContentCompressionResistancePriority(float priority, LayoutAxis axis);

  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  // Installing a constraint activates it (moving it from where it was installed before).
  void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
  void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);

  const Variable& left() const { return left_; }
  const Variable& top() const { return top_; }
  const Variable& width() const { return width_; }
  const Variable& height() const { return height_; }
  Expression expressionFor(LayoutAttribute attribute) const;

  // The nearest item that is the other or holds both; null when they are in different trees.
  static LayoutItem* commonAncestor(LayoutItem* a, LayoutItem* b);

 private:
  void setAxisPriority(float (&priorities)[2], float priority, LayoutAxis axis);

  Variable left_{"left"}, top_{"top"}, width_{"width"}, height_{"height"};
  bool translatesAutoresizingMask_ = true;
  float hugging_[2] = {priority::defaultLow, priority::defaultLow};
  float compressionResistance_[2] = {priority::defaultHigh, priority::defaultHigh};
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
};

}  // namespace platform::ui::layout
