/*
 * Hosts the flow inside a declarative view. The host's bindings are kept on the controller.
 * Shortly after the view loads, a KD is made from the stored merchant identifier and appearance,
 * and the flow is presented from this controller. When the flow ends, the callback writes the
 * result into the dictionary binding and clears isShown.
 */
#include "flow/DetailViewController.h"

#include "flow/KD.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Console.h"

namespace kandorell {

using platform::foundation::print;

std::shared_ptr<DetailViewController> DetailViewController::make(
    platform::declarative::Binding<platform::json::Dictionary> dict,
    platform::declarative::Binding<bool> isShown) {
  // The controller is built only through make_shared. shared_from_this in viewDidLoad and
  // launchSdk relies on the controller being owned by a shared_ptr.
  return std::make_shared<DetailViewController>(std::move(dict), std::move(isShown));
}

DetailViewController::DetailViewController(
    platform::declarative::Binding<platform::json::Dictionary> dict,
    platform::declarative::Binding<bool> isShown)
    : dict(std::move(dict)), isShown(std::move(isShown)) {}

// Registers the class by name. Its factory prints a message and returns null, so a storyboard
// scene of this class yields nothing.
const platform::foundation::Class& DetailViewController::staticClass() {
  // Made only with its two bindings: a storyboard cannot make one.
  static const platform::foundation::Class cls(
      "DetailViewController", &platform::ui::ViewController::staticClass(),
      []() -> std::shared_ptr<platform::foundation::Object> {
        print("init(coder:) is not supported");
        return nullptr;
      });
  return cls;
}

void DetailViewController::viewDidLoad() {
  platform::ui::ViewController::viewDidLoad();
  auto self = std::static_pointer_cast<DetailViewController>(shared_from_this());
  // The closure holds the controller strongly. This keeps it alive until the delayed launch runs.
  platform::dispatch::DispatchQueue::mainAfter(kLaunchDelay, [self] { self->launchSdk(); });
}

void DetailViewController::launchSdk() {
  // The background is cleared so the host's view shows through while the flow is presented over
  // it.
  view()->setBackgroundColor(platform::gfx::Color::clear());
  const std::weak_ptr<DetailViewController> weak =
      std::static_pointer_cast<DetailViewController>(shared_from_this());
  // The callback holds the controller weakly. A controller that is already gone still gets the
  // result printed, but no binding is written.
  auto handleSdkResult = [weak](std::optional<platform::json::Dictionary> result) {
    if (result)
      print(platform::json::Value(*result).description());
    else
      print("dict is nil");
    auto self = weak.lock();
    if (!self)
      return;
    // A missing result leaves the dictionary as it was. isShown is cleared in both cases.
    if (result)
      self->dict.set(*result);
    self->isShown.set(false);
  };
  // The KD is local to this call. startKD hands its callback to the entry screen, so the callback
  // lives on after kd goes away.
  KD kd(mercha_id, appearance, std::move(handleSdkResult));
  kd.startKD(sharedController());
}

}  // namespace kandorell
