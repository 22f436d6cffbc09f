#pragma once

#include <memory>

#include "platform/declarative/DeclarativeView.h"
#include "platform/declarative/HostingController.h"
#include "platform/ui/ViewController.h"

namespace platform::declarative {

// What a representable's make and update hooks are given.
struct RepresentableContext {
  HostingController& host;
};

// A platform view controller inside a declarative tree: made once by `makeUIViewController`,
// then kept by the host as its child, its view placed where the representable stands.
template <typename Controller>
class ViewControllerRepresentable : public DeclarativeView {
 public:
  virtual std::shared_ptr<Controller> makeUIViewController(RepresentableContext& context) const = 0;
  virtual void updateUIViewController(Controller& controller,
                                      RepresentableContext& context) const = 0;

  std::shared_ptr<ui::View> makeView(HostingController& host) const override {
    RepresentableContext context{host};
    auto controller = makeUIViewController(context);
    if (!controller)
      return nullptr;
    host.adopt(controller);
    updateUIViewController(*controller, context);
    return controller->view();
  }
};

}  // namespace platform::declarative
