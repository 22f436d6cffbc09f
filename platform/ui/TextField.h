#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform::ui {

enum class TextFieldBorderStyle { none, line, bezel, roundedRect };

// One line of editable text. A tap makes it first responder, which brings up the keyboard; keys
// typed then edit the end of the text, each edit sending editingChanged (text set by code sends
// nothing). Bytes that are not valid UTF-8 are refused.
class TextField : public Control {
 public:
  static std::shared_ptr<TextField> make(const gfx::Rect& frame = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  TextField();

  const std::string& text() const { return text_; }
  // Invalid UTF-8 leaves the text as it was.
  void setText(std::string_view text);
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> placeholder);
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  gfx::Color textColor() const { return textColor_; }
  void setTextColor(std::optional<gfx::Color> color) { textColor_ = color.value_or(kDefaultColor); }
  TextFieldBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextFieldBorderStyle style);
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isEditing() const { return editing_; }
  // "\n" is the return key.
  void insertText(std::string_view text) override;
  void deleteBackward() override;

  void touchEnded(bool inside) override;
  gfx::Size intrinsicContentSize() const override;
  void draw(gfx::Canvas& canvas) const override;

 private:
  static constexpr gfx::Color kDefaultColor{0, 0, 0, 1};
  void edited();

  std::string text_;
  std::optional<std::string> placeholder_;
  gfx::Font font_ = gfx::Font::systemFont(17);
  gfx::Color textColor_ = kDefaultColor;
  TextFieldBorderStyle borderStyle_ = TextFieldBorderStyle::none;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool editing_ = false;
};

}  // namespace platform::ui
