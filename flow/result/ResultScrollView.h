#pragma once

#include "platform/ui/ScrollView.h"

namespace kandorell {

// The result screen's scrolling area: its content is its first subview, which its constraints
// place, and it scrolls as far as that content reaches, with a margin below.
class ResultScrollView : public platform::ui::ScrollView {
 public:
  static constexpr double kBottomMargin = 24;

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  void layoutSubviews() override;
  // The content grows without laying this view out again; a touch measures it afresh.
  void touchesBegan(platform::gfx::Point point) override;

 private:
  void fitContentSize();
};

}  // namespace kandorell
