#pragma once

#include <optional>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/View.h"

namespace platform::ui {

// Read-only text. Takes no touches by default.
class Label : public View {
 public:
  static std::shared_ptr<Label> make(const gfx::Rect& frame = {});
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  Label();

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  gfx::Color textColor() const { return textColor_; }
  // Absent resets to the default black.
  void setTextColor(std::optional<gfx::Color> color) { textColor_ = color.value_or(kDefaultColor); }
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment) { alignment_ = alignment; }
  // 0 means as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);

  std::string accessibilityLabel() const override;
  gfx::Size intrinsicContentSize() const override;
  gfx::Size sizeThatFits(gfx::Size size) const override;
  void draw(gfx::Canvas& canvas) const override;

 private:
  static constexpr gfx::Color kDefaultColor{0, 0, 0, 1};
  std::optional<std::string> text_;
  gfx::Color textColor_ = kDefaultColor;
  gfx::Font font_ = gfx::Font::systemFont(17);
  gfx::TextAlignment alignment_ = gfx::TextAlignment::natural;
  int numberOfLines_ = 1;
  // The text laid out in a width (0: unwrapped); absent without text.
  std::shared_ptr<const gfx::TextLayout> layout(double width) const;
  void contentChanged();
  // Every layout pass asks for the intrinsic size; laying text out is the costly part.
  struct Fitted {
    double width;
    gfx::Size size;
  };
  mutable std::optional<Fitted> natural_, wrapped_;
};

}  // namespace platform::ui
