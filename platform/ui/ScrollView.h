#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {

// A view whose bounds move over a larger content: the content offset is the bounds' origin.
// A drag scrolls it while scrolling is enabled and the content is taller than the view; the
// vertical indicator shows during a drag and when flashed.
class ScrollView : public View {
 public:
  ScrollView();

  gfx::Point contentOffset() const { return bounds().origin; }
  void setContentOffset(gfx::Point offset);
  gfx::Size contentSize() const { return contentSize_; }
  void setContentSize(gfx::Size size);
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  bool isDragging() const { return dragging_; }
  // The indicator shows for a moment when the content is larger than the view.
  void flashScrollIndicators();
  bool scrollIndicatorVisible() const { return !indicator_->isHidden(); }

  void layoutSubviews() override;
  bool tracksTouches() const override { return true; }
  void touchesBegan(gfx::Point point) override;
  void touchesMoved(gfx::Point point) override;
  void touchesEnded(gfx::Point point) override;

 protected:
  // A touch in content coordinates: down, lifted without a drag, or turned into a drag.
  virtual void touchWentDown(gfx::Point) {}
  virtual void touchLifted(gfx::Point) {}
  virtual void dragBegan() {}

 private:
  double maxOffsetY() const;
  void showIndicator(bool shown);

  gfx::Size contentSize_;
  bool scrollEnabled_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  gfx::Point touchStart_;
  double offsetAtStart_ = 0;
  unsigned flashes_ = 0;
  std::shared_ptr<View> indicator_;
};

}  // namespace platform::ui
