/*
 * Lays text out with gfx::TextLayout both for measuring and for drawing. Setting text, font or
 * line count clears both cached measurements and invalidates the intrinsic size.
 * intrinsicContentSize refills the caches lazily on its next call.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/gfx/Canvas.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<Label> Label::make(const gfx::Rect& frame) {
  auto label = std::make_shared<Label>();
  label->setFrame(frame);
  return label;
}

const Class& Label::staticClass() {
  static const Class cls("UILabel", &View::staticClass(), [] { return make(); });
  return cls;
}

Label::Label() {
  setUserInteractionEnabled(false);
}

void Label::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  contentChanged();
}

void Label::setFont(const gfx::Font& font) {
  font_ = font;
  contentChanged();
}

void Label::setNumberOfLines(int lines) {
  // Negative counts clamp to 0, meaning as many lines as needed.
  numberOfLines_ = lines < 0 ? 0 : lines;
  contentChanged();
}

void Label::contentChanged() {
  natural_.reset();
  wrapped_.reset();
  invalidateIntrinsicContentSize();
}

std::shared_ptr<const gfx::TextLayout> Label::layout(double width) const {
  if (!text_ || text_->empty())
    return nullptr;
  return gfx::TextLayout::make(*text_, font_, width, numberOfLines_, alignment_);
}

gfx::Size Label::intrinsicContentSize() const {
  // Measured once unwrapped (width 0) and reused until the content changes.
  if (!natural_)
    natural_ = Fitted{0, sizeThatFits({0, 0})};
  const gfx::Size natural = natural_->size;
  // A wrapping label is as tall as its text at the width it was given.
  const double width = bounds().width();
  // No wrapping is needed when single-line, unsized, or already wide enough. For example, text 200
  // wide in bounds 120 wide wraps and reports width 200 with the height laid out at 120.
  if (numberOfLines_ == 1 || width <= 0 || width >= natural.width)
    return natural;
  // Re-laid out only when the bounds width differs from the cached one.
  if (!wrapped_ || wrapped_->width != width)
    wrapped_ = Fitted{width, sizeThatFits({width, 0})};
  return {natural.width, wrapped_->size.height};
}

gfx::Size Label::sizeThatFits(gfx::Size size) const {
  // Zero or negative widths become 0, which layout treats as unwrapped.
  auto laidOut = layout(size.width > 0 ? size.width : 0);
  if (!laidOut)
    return {0, 0};
  // Rounded up to whole points: 52.3 × 18.6 becomes 53 × 19.
  return {std::ceil(laidOut->size().width), std::ceil(laidOut->size().height)};
}

void Label::draw(gfx::Canvas& canvas) const {
  const gfx::Rect box = bounds();
  auto laidOut = layout(box.width());
  if (!laidOut)
    return;
  // Centred vertically, as the phone's labels are; text taller than the box is clipped to it.
  const double height = std::min(laidOut->size().height, box.height());
  // For example, a box 40 high with text 20 high draws the text at minY + 10; text taller than the
  // box starts at minY.
  canvas.save();
  canvas.clip(box);
  canvas.drawText(*laidOut, {box.minX(), box.minY() + (box.height() - height) / 2}, textColor_);
  canvas.restore();
}

std::string Label::accessibilityLabel() const {
  auto own = View::accessibilityLabel();
  // An explicitly set accessibility label wins; otherwise the text, or empty when there is none.
  return own.empty() ? text_.value_or("") : own;
}

}  // namespace platform::ui
