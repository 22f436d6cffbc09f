#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dropdown/DropDown.h"
#include "dropdown/KeyboardListener.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kandorell::testing {

// A visible key window of 375 by 800 points with the keyboard down; what a test shows is gone
// afterwards.
class DropDownFixture : public ::testing::Test {
 protected:
  DropDownFixture() {
    platform::ui::Screen::main().setSize({375, 800});
    platform::ui::Screen::main().setScale(2);
    runLoop().runUntilIdle();
    window = platform::ui::Window::make();
    window->makeKeyAndVisible();
    postKeyboard(platform::foundation::UIKeyboardWillHideNotification, {0, 800, 375, 291});
  }
  ~DropDownFixture() override {
    if (auto visible = DropDown::VisibleDropDown.lock())
      visible->hide();
    settle();
  }

  static platform::dispatch::RunLoop& runLoop() { return platform::dispatch::RunLoop::main(); }
  // Long enough for every animation of the list to end.
  static void settle() { runLoop().runFor(platform::dispatch::Duration(1)); }

  static void postKeyboard(const std::string& name, platform::gfx::Rect endFrame) {
    keyboardListenerShared()->startListening();
    platform::foundation::NotificationCenter::defaultCenter().post(
        name, nullptr, {{platform::foundation::UIKeyboardFrameEndUserInfoKey, endFrame}});
  }

  // A plain view in the window, to anchor lists to.
  std::shared_ptr<platform::ui::View> addAnchor(const platform::gfx::Rect& frame) {
    auto anchor = platform::ui::View::make(frame);
    window->addSubview(anchor);
    return anchor;
  }

  // A list with the given rows, its first layout and look done.
  static std::shared_ptr<DropDown> makeList(std::vector<std::string> rows) {
    auto list = DropDown::make();
    list->setDataSource(std::move(rows));
    runLoop().runUntilIdle();
    return list;
  }

  static std::vector<std::string> rows(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
      texts.push_back("Row " + std::to_string(i));
    return texts;
  }

  // The cell the table shows for a row, or null.
  static std::shared_ptr<DropDownCell> shownCell(const DropDown& list, int row) {
    return std::dynamic_pointer_cast<DropDownCell>(
        list.tableView()->cellForRow(platform::ui::IndexPath{row, 0}));
  }

  std::shared_ptr<platform::ui::Window> window;
};

}  // namespace kandorell::testing
