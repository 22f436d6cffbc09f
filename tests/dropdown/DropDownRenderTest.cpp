#include <gtest/gtest.h>

#include <string>

#include "dropdown/DropDown.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/gfx/Color.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/support/SampleBitmaps.h"

namespace kandorell {
namespace {

using platform::gfx::Color;

// A country field with its list open below it, drawn as the screen shows it.
TEST(DropDownRender, AnOpenListUnderItsField) {
  platform::shell::HeadlessShell shell({375, 800}, 2);
  const auto& window = shell.window();
  window->setBackgroundColor(Color::whiteColor());
  const auto field = platform::ui::Label::make({20, 120, 335, 50});
  field->setText("  Select country");
  field->setBackgroundColor(Color::rgb8(241, 241, 247));
  field->layer().setCornerRadius(8);
  window->addSubview(field);

  const auto list = DropDown::make();
  list->setAnchorView(field);
  list->setBottomOffset({0, 56});
  list->setDataSource({"Ghana", "Kenya", "Nigeria", "South Africa", "Uganda"});
  list->setSelectionAction([](int, const std::string&) {});
  list->setDimmedBackgroundColor(Color::black().withAlphaComponent(0.1));
  ASSERT_TRUE(list->show().canBeDisplayed);
  list->selectRow(2);
  shell.advance(platform::dispatch::Duration(1));

  std::string error;
  const std::string path = std::string(KD_DROPDOWN_SNAPSHOT_DIR) + "/dropdown-open.png";
  ASSERT_TRUE(shell.writeSnapshot(path, &error)) << error;
  const auto image = shell.snapshot(&error);
  ASSERT_NE(image, nullptr) << error;

  // The rows start 56 points below the field's top, as wide as the field.
  const auto frame = list->tableViewContainer()->frame();
  EXPECT_EQ(frame, platform::gfx::Rect(20, 176, 335, 220));
  const auto rowBackground = kdtest::pixelAt(*image, 2 * 30, 2 * (176 + 2));
  EXPECT_EQ(rowBackground, (std::vector<std::uint8_t>{240, 240, 240, 255}));
  const auto selectedRow = kdtest::pixelAt(*image, 2 * 30, 2 * (176 + 88 + 2));
  EXPECT_EQ(selectedRow, (std::vector<std::uint8_t>{227, 227, 227, 255}));
  // Around the list the screen shows through the dimmed background.
  const auto outside = kdtest::pixelAt(*image, 2 * 10, 2 * 600);
  EXPECT_EQ(outside, (std::vector<std::uint8_t>{230, 230, 230, 255}));
  list->hide();
  shell.advance(platform::dispatch::Duration(1));
}

// A field being typed into, its list shortened to stay clear of the keyboard and scrolling.
TEST(DropDownRender, AListClearOfTheKeyboard) {
  platform::shell::HeadlessShell shell({375, 800}, 2);
  const auto& window = shell.window();
  window->setBackgroundColor(Color::whiteColor());
  const auto field = platform::ui::TextField::make({20, 120, 335, 50});
  field->setPlaceholder("Search state");
  field->setBackgroundColor(Color::rgb8(241, 241, 247));
  window->addSubview(field);
  // Made before the keyboard comes up: the first list starts the keyboard listener.
  const auto list = DropDown::make();
  shell.advance(platform::dispatch::Duration(0.1));
  shell.tap({187, 145});
  shell.advance(platform::dispatch::Duration(0.5));
  ASSERT_TRUE(platform::ui::Keyboard::shared().isVisible());

  list->setAnchorView(field);
  list->setBottomOffset({0, 56});
  std::vector<std::string> states;
  for (const char* state : {"Abia", "Adamawa", "Akwa Ibom", "Anambra", "Bauchi", "Bayelsa", "Benue",
                            "Borno", "Cross River", "Delta", "Ebonyi", "Edo"})
    states.emplace_back(state);
  list->setDataSource(states);
  list->setArrowIndicationX(24);
  const auto shown = list->show();
  ASSERT_TRUE(shown.canBeDisplayed);
  shell.advance(platform::dispatch::Duration(0.3));

  std::string error;
  const std::string path = std::string(KD_DROPDOWN_SNAPSHOT_DIR) + "/dropdown-keyboard.png";
  ASSERT_TRUE(shell.writeSnapshot(path, &error)) << error;
  const double keyboardTop = 800 - platform::ui::Keyboard::kHeight;
  EXPECT_EQ(list->tableViewContainer()->frame().maxY(), keyboardTop - 20);
  EXPECT_DOUBLE_EQ(*shown.offscreenHeight, 176 + 12 * 44 - (keyboardTop - 20));
  EXPECT_TRUE(list->tableView()->isScrollEnabled());
  list->hide();
  field->resignFirstResponder();
  shell.advance(platform::dispatch::Duration(1));
}

}  // namespace
}  // namespace kandorell
