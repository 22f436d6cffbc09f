#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform::ui::testing {

// A target that records the named actions it receives and the senders that came with them.
class ActionRecorder : public foundation::Object {
 public:
  static const foundation::Class& staticClass() {
    static const foundation::Class cls("ActionRecorder", &Object::staticClass());
    static const bool methods = [] {
      cls.addMethod("tapped", foundation::method(&ActionRecorder::tapped));
      cls.addMethod("tappedWith:", foundation::method(&ActionRecorder::tappedWith));
      return true;
    }();
    (void)methods;
    return cls;
  }
  const foundation::Class& objectClass() const override { return staticClass(); }

  void tapped() { calls.push_back("tapped"); }
  void tappedWith(std::shared_ptr<foundation::Object> sender) {
    calls.push_back("tappedWith:");
    senders.push_back(sender);
  }

  std::vector<std::string> calls;
  std::vector<std::shared_ptr<foundation::Object>> senders;
};

// A visible key window of the default screen, drained of earlier tests' queued work.
inline std::shared_ptr<Window> makeKeyWindow() {
  Screen::main().setSize({390, 844});
  Screen::main().setScale(3);
  dispatch::RunLoop::main().runUntilIdle();
  auto window = Window::make();
  window->makeKeyAndVisible();
  return window;
}

}  // namespace platform::ui::testing
