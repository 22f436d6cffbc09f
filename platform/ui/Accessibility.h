#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform::ui {

enum class AccessibilityNotification { screenChanged, layoutChanged, announcement };

// A posted accessibility notification, as recorded for the shells and tests.
struct AccessibilityPost {
  AccessibilityNotification notification;
  bool hasArgument = false;
  std::weak_ptr<foundation::Object> argument;
};

// The assistive-technology side of the stand-in: a record of the posts and the escape gesture.
class Accessibility {
 public:
  static void post(AccessibilityNotification notification,
                   const std::shared_ptr<foundation::Object>& argument = nullptr);
  static std::vector<AccessibilityPost> posted();
  static void clearPosted();

  // The escape gesture: offered to the frontmost visible modal view of the key window, then to
  // its ancestors, until one handles it. False when none does.
  static bool performEscape();
};

}  // namespace platform::ui
