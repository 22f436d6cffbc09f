/*
 * Makes a scroll view whose content size follows its first subview. The size is refit before each
 * layout pass and before each touch, so growth that causes no layout is still caught.
 */
#include "flow/result/ResultScrollView.h"

namespace kandorell {

const platform::foundation::Class& ResultScrollView::staticClass() {
  static const platform::foundation::Class cls("ResultScrollView",
                                               &platform::ui::View::staticClass(),
                                               [] { return std::make_shared<ResultScrollView>(); });
  return cls;
}

void ResultScrollView::layoutSubviews() {
  fitContentSize();
  platform::ui::ScrollView::layoutSubviews();
}

void ResultScrollView::touchesBegan(platform::gfx::Point point) {
  fitContentSize();
  platform::ui::ScrollView::touchesBegan(point);
}

void ResultScrollView::fitContentSize() {
  if (subviews().empty())
    return;
  const auto content = subviews().front()->frame();
  // The width is pinned to the view's bounds, and the height is the content's bottom plus the
  // margin. A content frame ending at 900 gives a content height of 924.
  setContentSize({bounds().width(), content.maxY() + kBottomMargin});
}

}  // namespace kandorell
