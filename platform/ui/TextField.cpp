/*
 * Implements a one-line editable text field on Control. The text is a UTF-8 string edited only at
 * its end through insertText and deleteBackward; each edit invalidates the intrinsic size and
 * sends editingChanged. becomeFirstResponder and resignFirstResponder show or hide the shared
 * keyboard, tell the delegate and send editingDidBegin or editingDidEnd. A tap that lifts inside
 * starts editing. Drawing shows the text, or the placeholder, vertically centred and clipped to
 * the insets, with a caret after the text while editing.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/TextFile.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Keyboard.h"

namespace platform::ui {

using foundation::Class;

namespace {
constexpr double kTextInset = 7;
constexpr double kBorderPadding = 7;
constexpr double kCornerRadius = 5;
constexpr double kCaretWidth = 2;
constexpr gfx::Color kPlaceholderColor{0.24, 0.24, 0.26, 0.3};
constexpr gfx::Color kBorderColor{0.8, 0.8, 0.8, 1};

bool isContinuationByte(char c) {
  // A byte of the form 10xxxxxx continues a multi-byte UTF-8 character instead of starting one.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::shared_ptr<TextField> TextField::make(const gfx::Rect& frame) {
  auto field = std::make_shared<TextField>();
  field->setFrame(frame);
  return field;
}

const Class& TextField::staticClass() {
  static const Class cls("UITextField", &Control::staticClass(), [] { return make(); });
  return cls;
}

TextField::TextField() = default;

void TextField::setText(std::string_view text) {
  if (!foundation::isValidUTF8(text))
    return;
  text_ = text;
  invalidateIntrinsicContentSize();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
  placeholder_ = std::move(placeholder);
  invalidateIntrinsicContentSize();
}

void TextField::setFont(const gfx::Font& font) {
  font_ = font;
  invalidateIntrinsicContentSize();
}

void TextField::setBorderStyle(TextFieldBorderStyle style) {
  borderStyle_ = style;
  invalidateIntrinsicContentSize();
}

bool TextField::becomeFirstResponder() {
  // Returning early keeps a field that is already editing from showing the keyboard again, calling
  // the delegate again or sending a second editingDidBegin.
  if (editing_)
    return true;
  {
    // The scope covers only the base call, which may make the previous responder resign, so the
    // handover has ended before this field shows the keyboard.
    const Keyboard::Handover handover;  // a field giving up focus leaves the keyboard up
    if (!View::becomeFirstResponder())
      return false;
  }
  editing_ = true;
  Keyboard::shared().show();
  if (auto delegate = delegate_.lock())
    delegate->textFieldDidBeginEditing(*this);
  sendActions(ControlEvents::editingDidBegin);
  return true;
}

bool TextField::resignFirstResponder() {
  // The base gives up the window's responder first; a field that was not editing still returns
  // true, with no keyboard change, delegate call or event.
  View::resignFirstResponder();
  if (!editing_)
    return true;
  editing_ = false;
  Keyboard::shared().hide();
  if (auto delegate = delegate_.lock())
    delegate->textFieldDidEndEditing(*this);
  sendActions(ControlEvents::editingDidEnd);
  return true;
}

void TextField::touchEnded(bool inside) {
  Control::touchEnded(inside);
  if (inside)
    becomeFirstResponder();
}

void TextField::insertText(std::string_view text) {
  // The return key is caught before validation: only the delegate is asked, its answer is ignored,
  // and nothing is inserted.
  if (text == "\n") {
    if (auto delegate = delegate_.lock())
      delegate->textFieldShouldReturn(*this);
    return;
  }
  if (text.empty() || !foundation::isValidUTF8(text))
    return;
  text_ += text;
  edited();
}

void TextField::deleteBackward() {
  if (text_.empty())
    return;
  // The walk goes back over continuation bytes to the lead byte so that one whole character goes.
  // For example, "aé" is 61 C3 A9: end moves from 2 to 1 and the erase leaves "a". Stopping at 0
  // clears a string that has no lead byte.
  std::size_t end = text_.size() - 1;
  while (end > 0 && isContinuationByte(text_[end]))
    --end;
  text_.erase(end);
  edited();
}

void TextField::edited() {
  invalidateIntrinsicContentSize();
  sendActions(ControlEvents::editingChanged);
}

gfx::Size TextField::intrinsicContentSize() const {
  // Empty text measures the placeholder instead, or an empty string when there is none.
  const std::string& shown = text_.empty() ? placeholder_.value_or("") : text_;
  const gfx::Size text = gfx::TextLayout::make(shown, font_, 0, 1)->size();
  const double padding = borderStyle_ == TextFieldBorderStyle::roundedRect ? kBorderPadding : 0;
  // The text inset is added on both sides of the width, and the padding is added to the height
  // only for roundedRect. For example, text measuring 100.2 by 20.3 in a rounded field gives 115
  // by 35.
  return {std::ceil(text.width) + 2 * kTextInset, std::ceil(text.height) + 2 * padding};
}

void TextField::draw(gfx::Canvas& canvas) const {
  const gfx::Rect box = bounds();
  if (borderStyle_ == TextFieldBorderStyle::roundedRect) {
    // The half-point inset keeps the one-point stroke inside the bounds.
    const auto outline = gfx::BezierPath::roundedRect(box.insetBy(0.5, 0.5), kCornerRadius);
    // White is filled only when the field has no background colour of its own.
    if (!backgroundColor())
      canvas.fill(outline, gfx::Color{1, 1, 1, 1});
    canvas.stroke(outline, kBorderColor, 1);
  }
  const bool showsPlaceholder = text_.empty();
  const std::string& shown = showsPlaceholder ? placeholder_.value_or("") : text_;
  const double width = std::max(0.0, box.width() - 2 * kTextInset);
  auto laidOut = gfx::TextLayout::make(shown, font_, 0, 1);
  const double height = laidOut->size().height;
  const double y = box.minY() + (box.height() - height) / 2;
  canvas.save();
  canvas.clip(gfx::Rect(box.minX() + kTextInset, box.minY(), width, box.height()));
  // Text longer than the field keeps its end, where typing happens, in view.
  const double overflow = showsPlaceholder ? 0 : std::max(0.0, laidOut->size().width - width);
  // For example, a 200-wide field leaves 186 for text; text 250 wide overflows by 64, so it starts
  // 64 left of the inset and its end meets the clip's right edge.
  const double x = box.minX() + kTextInset - overflow;
  if (!shown.empty())
    canvas.drawText(*laidOut, {x, y}, showsPlaceholder ? kPlaceholderColor : textColor_);
  if (editing_) {
    // With the placeholder showing, the caret sits at its start; otherwise it sits just past the
    // text's end, which the overflow shift keeps inside the clip.
    const double caretX = showsPlaceholder ? x : x + laidOut->size().width;
    canvas.fill(gfx::Rect(caretX, y, kCaretWidth, height), tintColor());
  }
  // Restoring drops the clip so it does not limit drawing after this.
  canvas.restore();
}

}  // namespace platform::ui
