/*
 * Implements the spinner. Starting and stopping flip animating_ and visibility. rotation turns the
 * time since start on the main run loop's clock into one of eight angles, and draw paints eight
 * rounded spokes about the centre at the angle for the current moment.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/dispatch/RunLoop.h"
#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Canvas.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::make(Style style) {
  auto view = std::make_shared<ActivityIndicatorView>(style);
  const gfx::Size size = view->intrinsicContentSize();
  view->setFrame(gfx::Rect(gfx::Point{}, size));
  return view;
}

const Class& ActivityIndicatorView::staticClass() {
  static const Class cls("UIActivityIndicatorView", &View::staticClass(), [] { return make(); });
  return cls;
}

ActivityIndicatorView::ActivityIndicatorView(Style style) : style_(style) {
  // It starts hidden, matching hidesWhenStopped_ being true while not animating.
  setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_)
    setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  if (animating_)
    return;
  animating_ = true;
  startedAt_ = dispatch::RunLoop::main().now();
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_)
    setHidden(true);
}

double ActivityIndicatorView::rotation(dispatch::TimePoint now) const {
  if (!animating_)
    return 0;
  // One turn a second, in eight steps, as the phone's spinner.
  const double turns = (now - startedAt_).count();
  // The fraction of the current second picks one of eight π/4 steps: at 2.3, 0.3 × 8 = 2.4 floors
  // to 2, giving π/2.
  return std::floor(std::fmod(turns, 1.0) * 8) * std::numbers::pi / 4;
}

gfx::Size ActivityIndicatorView::intrinsicContentSize() const {
  return style_ == Style::large ? gfx::Size{37, 37} : gfx::Size{20, 20};
}

void ActivityIndicatorView::draw(gfx::Canvas& canvas) const {
  // Eight spokes, fading behind the leading one.
  const gfx::Rect box = bounds();
  const double radius = std::min(box.width(), box.height()) / 2;
  const double spokeLength = radius * 0.45, spokeWidth = radius * 0.2;
  const double turn = rotation(dispatch::RunLoop::main().now());
  for (int i = 0; i < 8; ++i) {
    const double angle = turn - i * std::numbers::pi / 4;
    canvas.save();
    canvas.translate(box.midX(), box.midY());
    canvas.concatenate({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0});
    const gfx::Rect spoke(-spokeWidth / 2, -radius, spokeWidth, spokeLength);
    // Spoke i trails the leading one by i eighths of a turn and gets 1 − 0.1·i of the colour's
    // alpha, down to 0.3 for the last.
    canvas.fill(gfx::BezierPath::roundedRect(spoke, spokeWidth / 2),
                color_.withAlphaComponent(color_.alpha * (1 - i * 0.1)));
    canvas.restore();
  }
}

}  // namespace platform::ui
