/*
 * Scrolls a view's bounds over a taller content by touch and draws a thin vertical scroll
 * indicator. A touch is tracked from touchesBegan, becomes a drag once it moves past a slop
 * distance while scrolling is possible, and either scrolls the content or ends as a lift passed to
 * the subclass hook. The indicator shows during a drag and for a short flash afterwards;
 * layoutSubviews sizes and places it. A counter of flashes lets a later flash or a running drag
 * keep the indicator shown when an earlier timer fires.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/DispatchQueue.h"

namespace platform::ui {

namespace {
// How far a touch moves before it is a drag rather than a tap.
constexpr double kDragSlop = 10;
constexpr double kIndicatorWidth = 3;
constexpr double kIndicatorInset = 2.5;
constexpr double kIndicatorMinHeight = 36;
// How long a flashed indicator stays shown before the delayed hide runs.
constexpr dispatch::Duration kFlashDuration{1.5};
}  // namespace

ScrollView::ScrollView() : indicator_(View::make()) {
  setClipsToBounds(true);
  indicator_->setBackgroundColor(gfx::Color{0, 0, 0, 0.35});
  indicator_->layer().setCornerRadius(kIndicatorWidth / 2);
  indicator_->setUserInteractionEnabled(false);
  indicator_->setHidden(true);
}

void ScrollView::setContentOffset(gfx::Point offset) {
  const gfx::Rect b = bounds();
  if (b.origin == offset)
    return;
  setBounds(gfx::Rect(offset, b.size));
  setNeedsLayout();
}

void ScrollView::setContentSize(gfx::Size size) {
  if (size == contentSize_)
    return;
  contentSize_ = size;
  setNeedsLayout();
}

double ScrollView::maxOffsetY() const {
  return std::max(0.0, contentSize_.height - bounds().height());
}

void ScrollView::flashScrollIndicators() {
  if (maxOffsetY() <= 0)
    return;
  showIndicator(true);
  // Each flash takes a new number; only the timer holding the latest number may hide the
  // indicator.
  const unsigned flash = ++flashes_;
  std::weak_ptr<View> weak = sharedView();
  dispatch::DispatchQueue::mainAfter(kFlashDuration, [weak, flash] {
    auto self = std::static_pointer_cast<ScrollView>(weak.lock());
    if (self && self->flashes_ == flash && !self->dragging_)
      self->showIndicator(false);
  });
}

void ScrollView::showIndicator(bool shown) {
  indicator_->setHidden(!shown);
  setNeedsLayout();
}

void ScrollView::layoutSubviews() {
  View::layoutSubviews();
  // Re-adding the indicator keeps it the topmost subview when other subviews were added after it.
  if (indicator_->superview().get() != this || subviews().back() != indicator_)
    addSubview(indicator_);
  const gfx::Rect b = bounds();
  if (contentSize_.height <= 0 || b.height() <= 0)
    return;
  const double track = b.height() - 2 * kIndicatorInset;
  // Example: bounds 100 high over content 400 gives track 95 and 95 × 0.25 = 23.75, raised to the
  // minimum 36.
  const double height =
      std::max(kIndicatorMinHeight, track * std::min(1.0, b.height() / contentSize_.height));
  // The indicator frame is in bounds coordinates, so it adds minY: with offset 150 of max 300,
  // progress 0.5 puts its top at minY + 2.5 + (95 - 36) × 0.5.
  const double progress = maxOffsetY() > 0 ? std::clamp(b.minY() / maxOffsetY(), 0.0, 1.0) : 0;
  indicator_->setFrame({b.maxX() - kIndicatorInset - kIndicatorWidth,
                        b.minY() + kIndicatorInset + (track - height) * progress, kIndicatorWidth,
                        height});
}

void ScrollView::touchesBegan(gfx::Point point) {
  tracking_ = true;
  dragging_ = false;
  touchStart_ = point;
  offsetAtStart_ = contentOffset().y;
  touchWentDown(convertFrom(point, nullptr));
}

void ScrollView::touchesMoved(gfx::Point point) {
  if (!tracking_)
    return;
  const double moved = point.y - touchStart_.y;
  if (!dragging_) {
    if (!scrollEnabled_ || maxOffsetY() <= 0 || std::abs(moved) < kDragSlop)
      return;
    dragging_ = true;
    dragBegan();
    showIndicator(true);
  }
  // Dragging down (positive moved) lowers the offset; the result stays within 0 and the maximum
  // offset.
  const double y = std::clamp(offsetAtStart_ - moved, 0.0, maxOffsetY());
  setContentOffset({contentOffset().x, y});
}

void ScrollView::touchesEnded(gfx::Point point) {
  if (!tracking_)
    return;
  tracking_ = false;
  if (dragging_) {
    dragging_ = false;
    flashScrollIndicators();
    return;
  }
  // A touch that never became a drag is reported as a lift, in content coordinates.
  touchLifted(convertFrom(point, nullptr));
}

}  // namespace platform::ui
