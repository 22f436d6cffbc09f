/*
 * Routes touches given in screen points to windows. windowAt picks the frontmost visible window
 * containing the point, and touchBegan remembers it weakly. Later moves and the end of that touch
 * go to the same window, even after the point leaves it. Windows are held weakly: dead ones are
 * pruned when a window is added and skipped when the list is built.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
// Subtracts the window's origin: the point (120, 80) in a window at (100, 50) becomes (20, 30).
gfx::Point inWindow(const Window& window, gfx::Point point) {
  return {point.x - window.frame().origin.x, point.y - window.frame().origin.y};
}
}  // namespace

Application& Application::shared() {
  static Application application;
  return application;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> alive;
  for (const auto& weak : windows_) {
    if (auto window = weak.lock())
      alive.push_back(window);
  }
  return alive;
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
  std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
  windows_.push_back(window);
}

std::shared_ptr<Window> Application::windowAt(gfx::Point point) const {
  // Front to back: higher levels first, later windows first within a level.
  std::shared_ptr<Window> front;
  for (const auto& window : windows()) {
    if (window->isHidden() || !window->frame().contains(point))
      continue;
    // With >=, a window later in creation order beats an earlier one at the same level.
    if (!front || window->windowLevel() >= front->windowLevel())
      front = window;
  }
  return front;
}

void Application::touchBegan(gfx::Point point) {
  auto window = windowAt(point);
  // Stored even when null, clearing any earlier touch's window so stray moves go nowhere.
  touchWindow_ = window;
  if (window)
    window->touchBegan(inWindow(*window, point));
}

void Application::touchMoved(gfx::Point point) {
  if (auto window = touchWindow_.lock())
    window->touchMoved(inWindow(*window, point));
}

void Application::touchEnded(gfx::Point point) {
  auto window = touchWindow_.lock();
  // Cleared before delivery, so the touch is over even if the window's handling begins a new one.
  touchWindow_.reset();
  if (window)
    window->touchEnded(inWindow(*window, point));
}

void Application::tap(gfx::Point point) {
  touchBegan(point);
  touchEnded(point);
}

}  // namespace platform::ui
