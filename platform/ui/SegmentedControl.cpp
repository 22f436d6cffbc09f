/*
 * Keeps a segmented control's titles and its selected index, holding kNoSegment whenever the
 * selection would fall outside the current titles. The class entry lets the control be created by
 * name through make with no titles.
 */
#include "platform/ui/SegmentedControl.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<SegmentedControl> SegmentedControl::make(std::vector<std::string> titles) {
  auto control = std::make_shared<SegmentedControl>();
  control->titles_ = std::move(titles);
  return control;
}

const Class& SegmentedControl::staticClass() {
  static const Class cls("UISegmentedControl", &Control::staticClass(), [] { return make(); });
  return cls;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // With three titles, 2 is kept while 3 or -5 becomes kNoSegment.
  selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
}

void SegmentedControl::setTitles(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  if (selected_ >= numberOfSegments())
    selected_ = kNoSegment;
}

}  // namespace platform::ui
