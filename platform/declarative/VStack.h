#pragma once

#include <memory>
#include <vector>

#include "platform/declarative/DeclarativeView.h"
#include "platform/ui/View.h"

namespace platform::declarative {

enum class HorizontalAlignment { leading, center, trailing };

// Its children one above the other, `spacing` apart, sharing the stack's height; each is as wide
// as the stack and so sits at its centre.
class VStack : public DeclarativeView {
 public:
  static constexpr double kDefaultSpacing = 8;

  VStack(HorizontalAlignment alignment,
         std::vector<std::shared_ptr<const DeclarativeView>> children,
         double spacing = kDefaultSpacing);

  HorizontalAlignment alignment() const { return alignment_; }
  double spacing() const { return spacing_; }
  const std::vector<std::shared_ptr<const DeclarativeView>>& children() const { return children_; }

  std::shared_ptr<ui::View> makeView(HostingController& host) const override;

 private:
  HorizontalAlignment alignment_;
  std::vector<std::shared_ptr<const DeclarativeView>> children_;
  double spacing_;
};

}  // namespace platform::declarative
