/*
 * Builds alert actions from a title, style and optional handler, and registers their class under
 * "UIAlertAction" with Object as its parent and no factory.
 */
#include "platform/ui/AlertAction.h"

namespace platform::ui {

using foundation::Class;

std::shared_ptr<AlertAction> AlertAction::make(std::string title, Style style, Handler handler) {
  auto action = std::make_shared<AlertAction>();
  action->title_ = std::move(title);
  action->style_ = style;
  action->handler_ = std::move(handler);
  return action;
}

const Class& AlertAction::staticClass() {
  static const Class cls("UIAlertAction", &Object::staticClass());
  return cls;
}

}  // namespace platform::ui
