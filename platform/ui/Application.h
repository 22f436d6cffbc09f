#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform::ui {

class Window;

// The application: its windows in the order they were made, the key window, and the routing of
// touches to the frontmost visible window under the point.
class Application {
 public:
  static Application& shared();

  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }

  // Touches at a point in screen coordinates (equal to window coordinates).
  void touchBegan(gfx::Point point);
  void touchMoved(gfx::Point point);
  void touchEnded(gfx::Point point);
  // A whole tap: began and ended at the point.
  void tap(gfx::Point point);

 private:
  friend class Window;
  Application() = default;
  void addWindow(const std::shared_ptr<Window>& window);
  void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }
  std::shared_ptr<Window> windowAt(gfx::Point point) const;

  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
  std::weak_ptr<Window> touchWindow_;
};

}  // namespace platform::ui
