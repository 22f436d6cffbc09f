#pragma once

#include <string_view>

#include "platform/ui/View.h"
#include "platform/ui/layout/VisualFormat.h"

namespace kandorell {

// Adds the constraints of a visual format (written without its "H:" or "V:") to `view`, once
// horizontally and once vertically.
void addConstraintsHV(platform::ui::View& view, std::string_view format,
                      platform::ui::layout::LayoutFormatOptions options,
                      const platform::ui::layout::LayoutMetrics* metrics,
                      const platform::ui::layout::LayoutViews& views);

}  // namespace kandorell
