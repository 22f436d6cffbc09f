#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/layout/StackArrangement.h"

namespace platform::ui {

// Lines up its arranged subviews along an axis with constraints of its own. Hidden arranged
// views take no space; their alpha changes nothing.
class StackView : public View {
 public:
  static std::shared_ptr<StackView> make(
      const std::vector<std::shared_ptr<View>>& arrangedSubviews = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  layout::LayoutAxis axis() const { return arrangement_.axis; }
  void setAxis(layout::LayoutAxis axis);
  double spacing() const { return arrangement_.spacing; }
  void setSpacing(double spacing);
  layout::StackDistribution distribution() const { return arrangement_.distribution; }
  void setDistribution(layout::StackDistribution distribution);
  layout::StackAlignment alignment() const { return arrangement_.alignment; }
  void setAlignment(layout::StackAlignment alignment);

  const std::vector<std::shared_ptr<View>>& arrangedSubviews() const { return arranged_; }
  // Adds the view as a subview too when it is not one.
  void addArrangedSubview(const std::shared_ptr<View>& view);
  // An already arranged view moves to the index; an index beyond the count appends.
  void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
  // The view stays a subview.
  void removeArrangedSubview(const std::shared_ptr<View>& view);

  void updateConstraints() override;
  void willRemoveSubview(const std::shared_ptr<View>& subview) override;

 private:
  void forget(const View& view);

  layout::StackArrangement arrangement_;
  std::vector<std::shared_ptr<View>> arranged_;
  std::vector<std::shared_ptr<layout::LayoutConstraint>> installed_;
};

}  // namespace platform::ui
