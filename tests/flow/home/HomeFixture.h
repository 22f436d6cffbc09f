#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "core/Appearance.h"
#include "flow/KD.h"
#include "flow/entry/EntryViewController.h"
#include "flow/home/HomeViewController.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace kandorell::testing {

// The selection screen of a flow started from a plain host in a headless shell, reached through
// the greeting screen; the host's callback counts its calls.
class HomeFixture : public ::testing::Test {
 protected:
  HomeFixture() {
    shell.window()->setRootViewController(host);
    advance(0.1);
  }
  ~HomeFixture() override {
    host->dismiss(false);
    advance(1);
  }

  void advance(double seconds) { shell.advance(platform::dispatch::Duration(seconds)); }

  std::shared_ptr<HomeViewController> open(std::optional<Appearance> appearance = std::nullopt) {
    KD("m", std::move(appearance), [this](auto) { ++calls; }).startKD(host);
    advance(1);
    const auto entry =
        std::dynamic_pointer_cast<EntryViewController>(navigation()->topViewController());
    if (!entry)
      return nullptr;
    entry->proceedAction(nullptr);
    advance(1);
    return std::dynamic_pointer_cast<HomeViewController>(navigation()->topViewController());
  }

  std::shared_ptr<platform::ui::NavigationController> navigation() const {
    return std::dynamic_pointer_cast<platform::ui::NavigationController>(
        host->presentedViewController());
  }

  // The message of the alert shown over the flow, after tapping it away; empty for none.
  std::string takeAlert() {
    const auto flow = navigation();
    const auto alert = std::dynamic_pointer_cast<platform::ui::AlertController>(
        flow ? flow->presentedViewController() : nullptr);
    if (!alert)
      return {};
    const auto message = alert->message().value_or("");
    shell.tap("Okay");
    advance(1);
    return message;
  }

  platform::shell::HeadlessShell shell;
  std::shared_ptr<platform::ui::ViewController> host = platform::ui::ViewController::make();
  int calls = 0;
};

}  // namespace kandorell::testing
