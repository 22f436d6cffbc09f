#pragma once

#include "platform/ui/View.h"

namespace platform::ui {

// A spinner that turns while animating; hidden while stopped unless told otherwise.
class ActivityIndicatorView : public View {
 public:
  enum class Style { medium, large };

  static std::shared_ptr<ActivityIndicatorView> make(Style style = Style::medium);
  static const foundation::Class& staticClass();
  const foundation::Class& objectClass() const override { return staticClass(); }

  explicit ActivityIndicatorView(Style style = Style::medium);

  Style style() const { return style_; }
  void setStyle(Style style) { style_ = style; }
  gfx::Color color() const { return color_; }
  void setColor(gfx::Color color) { color_ = color; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // The spinner's turn in radians at a moment of the main loop's clock.
  double rotation(dispatch::TimePoint now) const;

  gfx::Size intrinsicContentSize() const override;
  void draw(gfx::Canvas& canvas) const override;

 private:
  Style style_;
  gfx::Color color_ = gfx::Color::white(0.6);
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  dispatch::TimePoint startedAt_{0};
};

}  // namespace platform::ui
