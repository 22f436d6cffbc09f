#pragma once

#include <memory>

#include "platform/dispatch/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// A standalone splash screen for an app's own "Main" storyboard: it fades its logo in and, a
// little later, opens the selection screen of that storyboard in a navigation controller of its
// own, without a callback.
class ViewController : public platform::ui::ViewController {
 public:
  static constexpr platform::dispatch::Duration kFadeDuration{0.5};
  static constexpr platform::dispatch::Duration kDelayAfterFade{3};

  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  std::weak_ptr<platform::ui::ImageView> logoImage;

  void viewDidLoad() override;
  void animateLogo();
  void presentHomeFromSplash();
};

}  // namespace kandorell
