#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Appearance.h"
#include "platform/declarative/Binding.h"
#include "platform/json/Value.h"
#include "platform/ui/ViewController.h"

namespace kandorell {

// The bridge that the declarative view hosts: shortly after its view loads it starts the flow
// from itself and writes the result into the host's bindings.
class DetailViewController : public platform::ui::ViewController {
 public:
  static constexpr platform::dispatch::Duration kLaunchDelay{0.1};

  static std::shared_ptr<DetailViewController> make(
      platform::declarative::Binding<platform::json::Dictionary> dict,
      platform::declarative::Binding<bool> isShown);
  DetailViewController(platform::declarative::Binding<platform::json::Dictionary> dict,
                       platform::declarative::Binding<bool> isShown);
  static const platform::foundation::Class& staticClass();
  const platform::foundation::Class& objectClass() const override { return staticClass(); }

  void viewDidLoad() override;
  void launchSdk();

  std::optional<kandorell::Appearance> appearance;
  std::string mercha_id;
  platform::declarative::Binding<platform::json::Dictionary> dict;
  platform::declarative::Binding<bool> isShown;
};

}  // namespace kandorell
