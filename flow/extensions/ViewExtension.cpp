#include "flow/extensions/ViewExtension.h"

#include <vector>

namespace kandorell {

void ViewExtension::removeWithSubviews(platform::ui::View& view) {
  for (const auto& subview : std::vector(view.subviews()))
    subview->removeFromSuperview();
  view.removeFromSuperview();
}

}  // namespace kandorell
