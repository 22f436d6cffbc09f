/*
 * Drives the ui layer without a display, for scripted use. The constructor sizes the main screen
 * and makes the key window. Each input call lays the window out first so hit tests see current
 * frames, then sends touches through Application or text to the key window's first responder. find
 * searches every non-hidden window by identifier, then again by label, and snapshots come from the
 * renderer.
 */
#include "platform/shell/HeadlessShell.h"

#include <algorithm>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Snapshot.h"

namespace platform::shell {

namespace {
bool visible(const ui::View& view) {
  return !view.isHidden() && view.alpha() > 0;
}

// Front to back, visible views only.
std::shared_ptr<ui::View> findIn(const std::shared_ptr<ui::View>& view, std::string_view name,
                                 bool byLabel) {
  // A hidden or fully transparent view hides its whole subtree from matching.
  if (!visible(*view))
    return nullptr;
  const auto& subviews = view->subviews();
  // Subviews are walked last first and before the view itself, so the frontmost match wins.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto found = findIn(*it, name, byLabel))
      return found;
  }
  const bool matches =
      byLabel ? view->accessibilityLabel() == name : view->accessibilityIdentifier() == name;
  return matches ? view : nullptr;
}
}  // namespace

HeadlessShell::HeadlessShell(gfx::Size screen, double scale) {
  ui::Screen::main().setSize(screen);
  ui::Screen::main().setScale(scale);
  window_ = ui::Window::make();
  window_->makeKeyAndVisible();
}

void HeadlessShell::tap(gfx::Point point) {
  window_->layoutIfNeeded();
  ui::Application::shared().tap(point);
}

void HeadlessShell::drag(gfx::Point from, gfx::Point to, int steps) {
  window_->layoutIfNeeded();
  auto& application = ui::Application::shared();
  application.touchBegan(from);
  // At least one move is sent; with 10 steps the moves land at 10%, 20% and so on up to 100%, the
  // last exactly at `to`.
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps;
    application.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    window_->layoutIfNeeded();
  }
  application.touchEnded(to);
}

std::shared_ptr<ui::View> HeadlessShell::find(std::string_view name) const {
  window_->layoutIfNeeded();
  for (const auto& window : ui::Application::shared().windows()) {
    if (window->isHidden())
      continue;
    if (auto found = findIn(window, name, false))
      return found;
  }
  for (const auto& window : ui::Application::shared().windows()) {
    if (window->isHidden())
      continue;
    if (auto found = findIn(window, name, true))
      return found;
  }
  return nullptr;
}

bool HeadlessShell::tap(std::string_view name) {
  auto view = find(name);
  if (!view)
    return false;
  const gfx::Rect b = view->bounds();
  // The centre of the view's bounds is converted with a null target before it becomes the tap
  // point.
  ui::Application::shared().tap(view->convert(gfx::Point{b.midX(), b.midY()}, nullptr));
  return true;
}

void HeadlessShell::type(std::string_view text) {
  // One key a character (a whole UTF-8 sequence), as a person types.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length comes from the UTF-8 lead byte, so 0xE2 starts a 3-byte sequence and a stray
    // continuation byte counts as 1. A sequence truncated at the end is clipped by substr.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The responder is looked up again for each character, and typing stops at the first character
    // that has none.
    auto key = ui::Application::shared().keyWindow();
    auto responder = key ? key->firstResponder() : nullptr;
    if (!responder)
      return;
    if (text[i] == '\b') {
      responder->deleteBackward();
    } else {
      responder->insertText(text.substr(i, length));
    }
    i += length;
  }
}

bool HeadlessShell::escape() {
  return ui::Accessibility::performEscape();
}

void HeadlessShell::advance(dispatch::Duration span) {
  dispatch::RunLoop::main().runFor(span);
}

std::shared_ptr<const gfx::Bitmap> HeadlessShell::snapshot(std::string* error) {
  return renderer_.snapshot(std::nullopt, error);
}

bool HeadlessShell::writeSnapshot(const std::string& path, std::string* error) {
  auto bitmap = snapshot(error);
  return bitmap && ui::render::writePng(bitmap, path, error);
}

}  // namespace platform::shell
