/*
 * Keeps a process-wide record of posted notifications and routes the escape gesture. post appends
 * to a function-local static vector on the main thread, posted returns a copy and clearPosted
 * empties it. performEscape walks from the key window's frontmost visible modal view up through
 * its superviews.
 */
#include "platform/ui/Accessibility.h"

#include "platform/dispatch/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
std::vector<AccessibilityPost>& record() {
  static std::vector<AccessibilityPost> posts;
  return posts;
}

std::shared_ptr<View> frontmostModal(const std::shared_ptr<View>& view) {
  if (view->isHidden() || view->alpha() <= 0)
    return nullptr;
  const auto& subviews = view->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto found = frontmostModal(*it))
      return found;
  }
  return view->accessibilityViewIsModal() ? view : nullptr;
}
}  // namespace

void Accessibility::post(AccessibilityNotification notification,
                         const std::shared_ptr<foundation::Object>& argument) {
  dispatch::assertMainThread("Accessibility::post");
  // hasArgument keeps whether an argument was given even after the weak reference has expired.
  record().push_back({notification, argument != nullptr, argument});
}

std::vector<AccessibilityPost> Accessibility::posted() {
  return record();
}

void Accessibility::clearPosted() {
  record().clear();
}

bool Accessibility::performEscape() {
  auto window = Application::shared().keyWindow();
  if (!window)
    return false;
  for (auto view = frontmostModal(window); view; view = view->superview()) {
    if (view->accessibilityPerformEscape())
      return true;
  }
  return false;
}

}  // namespace platform::ui
