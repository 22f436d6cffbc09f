#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A row of titled segments with one selected.
class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  static std::shared_ptr<SegmentedControl> make(std::vector<std::string> titles = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  const std::vector<std::string>& titles() const { return titles_; }
  // Replaces the segments; a selection beyond them is cleared.
  void setTitles(std::vector<std::string> titles);
  int numberOfSegments() const { return static_cast<int>(titles_.size()); }
  int selectedSegmentIndex() const { return selected_; }
  // An index outside the segments selects none.
  void setSelectedSegmentIndex(int index);

 private:
  std::vector<std::string> titles_;
  int selected_ = kNoSegment;
};

}  // namespace platform::ui
