/*
 * Tests the drop-down list's cell loaded from the SDK's nib, the default look constants, and the
 * appearance proxy that styles lists. The fixture supplies a window and a run loop. Cells get
 * three distinct colours, so selection, highlight and their animated fade can be seen in the
 * background colour, the label colour and the accessibility traits. The last test sets proxy
 * values, adds lists to the window, and restores the defaults at its end so later tests see
 * unstyled lists.
 */
#include <gtest/gtest.h>

#include "core/SdkBundle.h"
#include "dropdown/DropDown.h"
#include "dropdown/DropDownCell.h"
#include "dropdown/DropDownDefaults.h"
#include "platform/ui/AppearanceProxy.h"
#include "platform/ui/storyboard/Nib.h"
#include "tests/dropdown/DropDownFixture.h"

namespace kandorell {
namespace {

using platform::dispatch::Duration;
using platform::gfx::Color;
using platform::ui::AccessibilityTraits;

// Three distinct colours, so each check shows which of the cell's colours was applied.
const Color kRed = Color::rgba(1, 0, 0, 1);
const Color kBlue = Color::rgba(0, 0, 1, 1);
const Color kGreen = Color::rgba(0, 1, 0, 1);

class DropDownCellTest : public testing::DropDownFixture {
 protected:
  // A cell from the SDK's nib with the three selection colours set.
  static std::shared_ptr<DropDownCell> colouredCell() {
    auto cell = cellFromNib();
    cell->selectedBackgroundColor = kRed;
    cell->highlightTextColor = kBlue;
    cell->normalTextColor = kGreen;
    return cell;
  }
  static std::shared_ptr<DropDownCell> cellFromNib() {
    DropDownCell::staticClass();
    const platform::ui::storyboard::Nib nib(std::string(defaultCellNibName), sdkBundle());
    const auto objects = nib.instantiate();
    // Gives null when the nib yields nothing; a first object of another class also casts to null.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<DropDownCell>(objects.front());
  }
  static Color background(const DropDownCell& cell) {
    // Reads the presentation layer, so a colour partway through an animation is visible; an unset
    // colour counts as clear.
    return cell.layer().presentation().backgroundColor.value_or(Color::clear());
  }
};

TEST_F(DropDownCellTest, TheNibGivesACellWithItsLabelAndAClearBackground) {
  ASSERT_NE(sdkBundle(), nullptr);
  const auto cell = cellFromNib();
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->optionLabel.lock(), nullptr);
  EXPECT_EQ(cell->backgroundColor(), Color::clear());
  // A fresh cell from the nib has none of the three optional colours set.
  EXPECT_FALSE(cell->selectedBackgroundColor || cell->highlightTextColor || cell->normalTextColor);

  // Whatever the nib or anyone set before.
  cell->setBackgroundColor(kRed);
  // awakeFromNib resets the background to clear, whatever was set before.
  cell->awakeFromNib();
  EXPECT_EQ(cell->backgroundColor(), Color::clear());
}

TEST_F(DropDownCellTest, WithoutASelectedBackgroundOnlyTheTraitsChange) {
  const auto cell = cellFromNib();
  const auto label = cell->optionLabel.lock();
  label->setTextColor(kGreen);
  // Without a selected background colour, selection in either mode only switches the traits
  // between selected and none; the background and label colour stay as they were.
  for (const bool animated : {false, true}) {
    cell->setSelected(true, animated);
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::selected);
    settle();
    EXPECT_EQ(cell->backgroundColor(), Color::clear());
    EXPECT_EQ(label->textColor(), kGreen);
    cell->setSelected(false, animated);
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::none);
    settle();
    EXPECT_EQ(label->textColor(), kGreen);
  }
}

TEST_F(DropDownCellTest, AnAnimatedSelectionFadesOverAThirdOfASecond) {
  const auto cell = colouredCell();
  window->addSubview(cell);
  cell->setAccessibilityTraits(AccessibilityTraits::button);
  cell->setSelected(true, true);
  EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::selected);  // at once, replaced
  EXPECT_EQ(cell->backgroundColor(), kRed);
  EXPECT_EQ(cell->optionLabel.lock()->textColor(), kBlue);

  // After 0.15 s of the third-of-a-second fade, the presented alpha lies between 0.1 and 0.9;
  // after 0.31 s in total, the background has reached red.
  runLoop().runFor(Duration(0.15));
  const Color midway = background(*cell);
  EXPECT_GT(midway.alpha, 0.1);
  EXPECT_LT(midway.alpha, 0.9);
  runLoop().runFor(Duration(0.16));
  EXPECT_EQ(background(*cell), kRed);

  // An unanimated deselection at once restores a clear background, the normal text colour and no
  // traits.
  cell->setSelected(false, false);
  EXPECT_EQ(background(*cell), Color::clear());
  EXPECT_EQ(cell->optionLabel.lock()->textColor(), kGreen);
  EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::none);
}

TEST_F(DropDownCellTest, AHighlightLooksSelectedAndItsEndLooksUnselected) {
  const auto cell = colouredCell();
  // setIsSelected applies the selected look at once.
  cell->setIsSelected(true);
  EXPECT_TRUE(cell->isSelected());
  EXPECT_EQ(cell->backgroundColor(), kRed);

  cell->setHighlighted(false, false);  // the list still counts the row as selected
  EXPECT_TRUE(cell->isSelected());
  EXPECT_EQ(cell->backgroundColor(), Color::clear());
  EXPECT_EQ(cell->optionLabel.lock()->textColor(), kGreen);

  // setIsHighlighted gives the same background and traits as a selection.
  cell->setIsHighlighted(true);
  EXPECT_TRUE(cell->isHighlighted());
  EXPECT_EQ(cell->backgroundColor(), kRed);
  EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::selected);

  cell->highlightTextColor.reset();  // an absent colour resets the label to black
  cell->setSelected(true, false);
  EXPECT_EQ(cell->optionLabel.lock()->textColor(), Color::black());
}

TEST_F(DropDownCellTest, TheDefaultLook) {
  EXPECT_EQ(defaultCellNibName, "DropDownCell");
  EXPECT_EQ(defaultTextColor(), Color::black());
  EXPECT_EQ(defaultTextFont().pointSize(), 15);
  // white(0.94, 1) and white(0.89, 1) are grey levels at full alpha.
  EXPECT_EQ(defaultBackgroundColor(), Color::white(0.94, 1));
  EXPECT_EQ(defaultSelectionBackgroundColor(), Color::white(0.89, 1));
  EXPECT_EQ(defaultSeparatorColor(), Color::clear());
  EXPECT_EQ(defaultShadowColor(), Color::darkGray());
  EXPECT_EQ(defaultCornerRadius, 2);
  EXPECT_EQ(defaultRowHeight, 44);
  EXPECT_EQ(defaultHeightPadding, 20);
  EXPECT_EQ(defaultShadowOffset, platform::gfx::Size());
  EXPECT_EQ(defaultShadowRadius, 8);
  EXPECT_EQ(defaultDownScaleTransform(), platform::gfx::AffineTransform::scale(0.9, 0.9));
}

TEST_F(DropDownCellTest, TheAppearanceProxyStylesListsAsTheyEnterAWindow) {
  // Puts the default values into the proxy before they are read.
  DropDown::setupDefaultAppearance();
  auto& proxy = platform::ui::AppearanceProxy::forClass(DropDown::staticClass());
  std::vector<std::string> keys;
  for (const auto& [key, value] : proxy.values())
    keys.push_back(key);
  // The proxy holds exactly these thirteen keys, in this order and with this spelling, including
  // the lower-case "animationduration".
  EXPECT_EQ(keys, (std::vector<std::string>{"cellHeight", "tableViewBackgroundColor",
                                            "selectionBackgroundColor", "separatorColor",
                                            "cornerRadius", "shadowColor", "shadowOffset",
                                            "shadowOpacity", "shadowRadius", "animationduration",
                                            "textColor", "selectedTextColor", "textFont"}));
  EXPECT_FALSE(proxy.setValue("direction", 1));  // not dynamic

  const auto plain = testing::DropDownFixture::makeList({"a"});
  window->addSubview(plain);
  // A list added before any change gets the defaults: height 44 and shadow opacity 0.4.
  EXPECT_EQ(plain->cellHeight(), 44);
  EXPECT_FLOAT_EQ(plain->shadowOpacity(), 0.4f);

  // New values reach lists added to the window afterwards, including the table's row height. A
  // list's own cell height overrides the proxy, while its unset text colour still takes the
  // proxy's value.
  ASSERT_TRUE(proxy.setValue("cellHeight", 60.0));
  ASSERT_TRUE(proxy.setValue("textColor", kBlue));
  const auto styled = testing::DropDownFixture::makeList({"a"});
  const auto ownHeight = testing::DropDownFixture::makeList({"a"});
  ownHeight->setCellHeight(30);
  window->addSubview(styled);
  window->addSubview(ownHeight);
  EXPECT_EQ(styled->cellHeight(), 60);
  EXPECT_EQ(styled->tableView()->rowHeight(), 60);
  EXPECT_EQ(styled->textColor(), kBlue);
  EXPECT_EQ(ownHeight->cellHeight(), 30);  // a value set on the list wins
  EXPECT_EQ(ownHeight->textColor(), kBlue);
  EXPECT_EQ(plain->cellHeight(), 44);  // styled once, before the host's values

  // Back to the defaults for the lists of later tests.
  DropDown::setupDefaultAppearance();
}

}  // namespace
}  // namespace kandorell
