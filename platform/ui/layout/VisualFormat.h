#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/LayoutItem.h"

namespace platform::ui::layout {

// Standard spacing, "-" in a format: between siblings, and between an item and its superitem's
// edge.
inline constexpr double standardSiblingSpacing = 8;
inline constexpr double standardSuperviewSpacing = 20;

// Which edges of the views in a format line up, across the format's direction.
enum class LayoutFormatOptions : unsigned {
  none = 0,
  alignAllLeft = 1u << 1,
  alignAllRight = 1u << 2,
  alignAllTop = 1u << 3,
  alignAllBottom = 1u << 4,
  alignAllLeading = 1u << 5,
  alignAllTrailing = 1u << 6,
  alignAllCenterX = 1u << 9,
  alignAllCenterY = 1u << 10,
};

constexpr LayoutFormatOptions operator|(LayoutFormatOptions a, LayoutFormatOptions b) {
  return static_cast<LayoutFormatOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

using LayoutViews = std::map<std::string, std::shared_ptr<LayoutItem>>;
using LayoutMetrics = std::map<std::string, double>;

struct VisualFormatResult {
  std::vector<std::shared_ptr<LayoutConstraint>> constraints;  // empty on error
  std::optional<foundation::Error> error;
};

// The constraints a format line describes, not yet active: "H:|-[name(>=40)]-8-[other]|". A
// missing prefix means "H:". "|" is the superitem of the view beside it.
VisualFormatResult constraintsWithVisualFormat(std::string_view format, LayoutFormatOptions options,
                                               const LayoutMetrics& metrics,
                                               const LayoutViews& views);

}  // namespace platform::ui::layout
