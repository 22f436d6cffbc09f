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

using platform::dispatch::Duration;
using platform::gfx::Color;
using Pixel = std::vector<std::uint8_t>;

// A white 375 by 800 screen at twice its size in pixels, with one field to anchor a list to.
class DropDownRender : public ::testing::Test {
 protected:
  DropDownRender() { shell.window()->setBackgroundColor(Color::whiteColor()); }
  ~DropDownRender() override {
    list->hide();
    shell.advance(Duration(1));
  }

  template <typename Field>
  std::shared_ptr<Field> addField(const platform::gfx::Rect& frame) {
    auto field = Field::make(frame);
    field->setBackgroundColor(Color::rgb8(241, 241, 247));
    shell.window()->addSubview(field);
    return field;
  }

  // The screen as drawn, also written to the build folder under `name` to be looked at.
  std::shared_ptr<const platform::gfx::Bitmap> picture(const std::string& name) {
    std::string error;
    const std::string path = std::string(KD_DROPDOWN_SNAPSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(shell.writeSnapshot(path, &error)) << error;
    auto image = shell.snapshot(&error);
    EXPECT_NE(image, nullptr) << error;
    return image;
  }
  // The pixel at a point.
  static Pixel at(const platform::gfx::Bitmap& image, double x, double y) {
    return kdtest::pixelAt(image, static_cast<int>(2 * x), static_cast<int>(2 * y));
  }

  platform::shell::HeadlessShell shell{{375, 800}, 2};
  // Made before any keyboard comes up: the first list starts the keyboard listener.
  std::shared_ptr<DropDown> list = DropDown::make();
};

// A country field with its list open below it.
TEST_F(DropDownRender, AnOpenListUnderItsField) {
  const auto field = addField<platform::ui::Label>({20, 120, 335, 50});
  field->setText("  Select country");
  field->layer().setCornerRadius(8);
  list->setAnchorView(field);
  list->setBottomOffset({0, 56});
  list->setDataSource({"Ghana", "Kenya", "Nigeria", "South Africa", "Uganda"});
  list->setSelectionAction([](int, const std::string&) {});
  list->setDimmedBackgroundColor(Color::black().withAlphaComponent(0.1));
  ASSERT_TRUE(list->show().canBeDisplayed);
  list->selectRow(2);
  shell.advance(Duration(1));

  const auto image = picture("dropdown-open");
  ASSERT_NE(image, nullptr);
  // The rows start 56 points below the field's top, as wide as the field.
  EXPECT_EQ(list->tableViewContainer()->frame(), platform::gfx::Rect(20, 176, 335, 220));
  EXPECT_EQ(at(*image, 30, 176 + 2), (Pixel{240, 240, 240, 255}));
  EXPECT_EQ(at(*image, 30, 176 + 88 + 2), (Pixel{227, 227, 227, 255}));  // the selected row
  // Around the list the screen shows through the dimmed background.
  EXPECT_EQ(at(*image, 10, 600), (Pixel{230, 230, 230, 255}));
}

// A field being typed into, its list shortened to stay clear of the keyboard and scrolling.
TEST_F(DropDownRender, AListClearOfTheKeyboard) {
  const auto field = addField<platform::ui::TextField>({20, 120, 335, 50});
  field->setPlaceholder("Search state");
  shell.advance(Duration(0.1));
  shell.tap({187, 145});
  shell.advance(Duration(0.5));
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
  shell.advance(Duration(0.3));

  picture("dropdown-keyboard");
  const double keyboardTop = 800 - platform::ui::Keyboard::kHeight;
  EXPECT_EQ(list->tableViewContainer()->frame().maxY(), keyboardTop - 20);
  EXPECT_DOUBLE_EQ(*shown.offscreenHeight, 176 + 12 * 44 - (keyboardTop - 20));
  EXPECT_TRUE(list->tableView()->isScrollEnabled());
  field->resignFirstResponder();
}

// Two rows chosen in a list of several choices, drawn in the accent colour, above its field.
TEST_F(DropDownRender, ChosenRowsInTheAccentColourAboveTheField) {
  const auto field = addField<platform::ui::Label>({20, 600, 335, 50});
  field->setText("  ID types");
  list->setAnchorView(field);
  list->setDirection(DropDown::Direction::top);
  list->setTopOffset({0, -56});
  list->setDataSource({"ID card", "Passport", "Driving licence", "Residence permit"});
  list->setMultiSelectionAction([](const auto&, const auto&) {});
  list->setSelectionBackgroundColor(Color::rgb8(70, 178, 200));
  list->setSelectedTextColor(Color::whiteColor());
  list->setCornerRadius(10);
  ASSERT_TRUE(list->show().canBeDisplayed);
  shell.advance(Duration(0.5));
  const double top = 600 + 50 - 56 - 4 * 44;
  shell.tap({100, top + 22});
  shell.tap({100, top + 2 * 44 + 22});
  shell.advance(Duration(0.5));
  EXPECT_EQ(list->selectedRowIndices(), (std::set<int>{0, 2}));

  const auto image = picture("dropdown-chosen");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(at(*image, 300, top + 2), (Pixel{200, 178, 70, 255}));
  EXPECT_EQ(at(*image, 300, top + 44 + 2), (Pixel{240, 240, 240, 255}));
}

}  // namespace
}  // namespace kandorell
