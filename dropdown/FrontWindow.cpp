/*
 * Checks the application's key window first, otherwise walks windows() in order for the first one
 * at normal level, and returns null when none is found.
 */
#include "dropdown/FrontWindow.h"

#include "platform/ui/Application.h"

namespace kandorell {

using platform::ui::Application;
using platform::ui::Window;

std::shared_ptr<Window> frontWindow() {
  if (auto key = Application::shared().keyWindow())
    return key;
  for (const auto& window : Application::shared().windows()) {
    if (window->windowLevel() == Window::kLevelNormal)
      return window;
  }
  return nullptr;
}

}  // namespace kandorell
