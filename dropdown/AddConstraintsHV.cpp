/*
 * Applies one visual-format string along both axes of a view by prefixing it with "H:" and then
 * "V:", so the same spacing holds horizontally and vertically.
 */
#include "dropdown/AddConstraintsHV.h"

#include <string>

namespace kandorell {

namespace layout = platform::ui::layout;

void addConstraintsHV(platform::ui::View& view, std::string_view format,
                      layout::LayoutFormatOptions options, const layout::LayoutMetrics* metrics,
                      const layout::LayoutViews& views) {
  // Used when metrics is null, so a null pointer is never dereferenced.
  static const layout::LayoutMetrics noMetrics;
  for (const char* prefix : {"H:", "V:"}) {
    const auto result = layout::constraintsWithVisualFormat(
        std::string(prefix) + std::string(format), options, metrics ? *metrics : noMetrics, views);
    view.addConstraints(result.constraints);
  }
}

}  // namespace kandorell
