#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "flow/KD.h"
#include "flow/NavigationController.h"
#include "flow/entry/EntryViewController.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace kandorell::testing {

// A key window with a plain host screen; what the flow presents is dismissed afterwards.
class FlowFixture : public ::testing::Test {
 protected:
  FlowFixture() {
    platform::ui::Screen::main().setSize({390, 844});
    platform::ui::Screen::main().setScale(3);
    runLoop().runUntilIdle();
    window = platform::ui::Window::make();
    window->makeKeyAndVisible();
  }
  ~FlowFixture() override {
    if (auto root = window->rootViewController())
      root->dismiss(false);
    runLoop().runFor(platform::dispatch::Duration(1));
  }

  static platform::dispatch::RunLoop& runLoop() { return platform::dispatch::RunLoop::main(); }

  void show(const std::shared_ptr<platform::ui::ViewController>& root) {
    window->setRootViewController(root);
    runLoop().runUntilIdle();
  }
  // Lets a transition end.
  void settle() { runLoop().runFor(platform::dispatch::Duration(1)); }

  // The flow's container presented by `presenter`, and its greeting screen.
  static std::shared_ptr<NavigationController> container(
      const std::shared_ptr<platform::ui::ViewController>& presenter) {
    return std::dynamic_pointer_cast<NavigationController>(presenter->presentedViewController());
  }
  static std::shared_ptr<EntryViewController> greeting(
      const std::shared_ptr<platform::ui::ViewController>& presenter) {
    const auto navigation = container(presenter);
    return navigation
               ? std::dynamic_pointer_cast<EntryViewController>(navigation->topViewController())
               : nullptr;
  }

  // Starts a flow without an appearance over a new plain host; its callback counts calls.
  std::shared_ptr<EntryViewController> startCounting() {
    host = platform::ui::ViewController::make();
    show(host);
    KD("m", std::nullopt, [this](auto) { ++calls; }).startKD(host);
    settle();
    return greeting(host);
  }

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> host;
  int calls = 0;
};

}  // namespace kandorell::testing
