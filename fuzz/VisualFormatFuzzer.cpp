// Any bytes as a visual-format line over three views and a few metrics: never a crash, an error
// of the layout domain with no constraints, or constraints that the views can be laid out with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/View.h"
#include "platform/ui/layout/LayoutError.h"
#include "platform/ui/layout/VisualFormat.h"

namespace {

using namespace platform::ui;

std::shared_ptr<View> subview(const std::shared_ptr<View>& root) {
  auto view = View::make();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(view);
  return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view format(reinterpret_cast<const char*>(data), size);
  const auto root = View::make(platform::gfx::Rect(0, 0, 375, 800));
  const layout::LayoutViews views{{"a", subview(root)}, {"b", subview(root)}, {"c", subview(root)}};
  const layout::LayoutMetrics metrics{{"gap", 15}, {"side", 100}, {"strong", 750}};
  const auto result = layout::constraintsWithVisualFormat(
      format, layout::LayoutFormatOptions::alignAllCenterY, metrics, views);
  if (result.error) {
    if (result.error->domain != layout::layoutErrorDomain || !result.constraints.empty())
      std::abort();
    return 0;
  }
  root->addConstraints(result.constraints);
  root->layoutIfNeeded();
  return 0;
}
