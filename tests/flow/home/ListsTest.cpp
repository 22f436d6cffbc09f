/*
 * Drives the two dropdown lists of the selection screen through taps and typing in the headless
 * shell. The first is the country list, opened from the selector or filtered by the country field.
 * The second is the state list, offered under the state field once a country with states is set.
 * Each test starts from the screen the fixture opens and checks the lists' data sources,
 * visibility and placement, and what a chosen row writes back into the controller. Console lines
 * captured while typing show what the screen prints for each keystroke.
 */
#include <gtest/gtest.h>

#include "dropdown/DropDownCell.h"
#include "platform/foundation/Console.h"
#include "tests/flow/home/HomeFixture.h"

namespace kandorell {
namespace {

using Types = std::vector<std::string>;

class Lists : public testing::HomeFixture {
 protected:
  // Asserting here ends the test when the flow never reached the selection screen; every test
  // below dereferences home.
  void SetUp() override {
    home = open();
    ASSERT_TRUE(home);
  }
  // Taps the list's row that shows `text`; false when no shown row does.
  bool tapRow(DropDown& list, const std::string& text) {
    // Only visible cells are searched, so a row scrolled out of view reports false.
    for (const auto& cell : list.tableView()->visibleCells()) {
      const auto row = std::dynamic_pointer_cast<DropDownCell>(cell);
      const auto label = row ? row->optionLabel.lock() : nullptr;
      if (label && label->text() == text) {
        // With no target view, convert gives the cell's frame on screen, and the tap goes to its
        // centre.
        const auto frame = cell->convert(cell->bounds(), nullptr);
        shell.tap({frame.midX(), frame.midY()});
        advance(1);
        return true;
      }
    }
    return false;
  }

  // Taps the selector beside its text field, where the tap is the selector's own.
  void tapSelector() {
    const auto selector = home->selectCountryView.lock();
    const auto frame = selector->convert(selector->bounds(), nullptr);
    // The tap lands 12 points in from the selector's right edge, on the selector's own area rather
    // than on the text field beside it.
    shell.tap({frame.maxX() - 12, frame.midY()});
    advance(1);
  }

  std::shared_ptr<HomeViewController> home;
};

TEST_F(Lists, TheCountryListFillsOnTheFirstTapAndATapWhileShownOnlyHidesIt) {
  // The list stays empty and hidden until first asked for; on that first tap it fills with all 196
  // countries, Afghanistan first.
  EXPECT_TRUE(home->dropDown->dataSource().empty());
  EXPECT_TRUE(home->dropDown->isHidden());
  tapSelector();
  EXPECT_FALSE(home->dropDown->isHidden());
  ASSERT_EQ(home->dropDown->dataSource().size(), 196u);
  EXPECT_EQ(home->dropDown->dataSource().front(), "Afghanistan");

  // A tap while the list shows lands on the list's background, which hides it.
  tapSelector();
  EXPECT_TRUE(home->dropDown->isHidden());
  tapSelector();
  EXPECT_FALSE(home->dropDown->isHidden());
  // Sent while the list shows, the selector's action only hides it; the next one refills it.
  home->dropDown->setDataSource({"stale"});
  // The selector's first gesture recognizer is sent straight to showDrop as the sender, without
  // hit-testing a tap.
  const auto selectorTap = std::dynamic_pointer_cast<platform::ui::TapGestureRecognizer>(
      home->selectCountryView.lock()->gestureRecognizers().front());
  home->showDrop(selectorTap);
  advance(1);
  EXPECT_TRUE(home->dropDown->isHidden());
  EXPECT_EQ(home->dropDown->dataSource(), Types{"stale"});
  home->showDrop(selectorTap);
  advance(1);
  EXPECT_FALSE(home->dropDown->isHidden());
  EXPECT_EQ(home->dropDown->dataSource().size(), 196u);
}

TEST_F(Lists, TypingFiltersTheCountriesAndAChosenRowSelectsTheCountry) {
  ASSERT_TRUE(shell.tap("home.countryField"));
  platform::foundation::ConsoleCapture console;
  // Each keystroke prints the field's whole text, so "nig" prints three growing lines and narrows
  // the list to Niger and Nigeria.
  shell.type("nig");
  advance(1);
  EXPECT_EQ(console.lines(), (Types{"n", "ni", "nig"}));
  EXPECT_EQ(home->dropDown->dataSource(), (Types{"Niger", "Nigeria"}));
  EXPECT_FALSE(home->dropDown->isHidden());
  // Three backspaces empty the field, and the empty text matches no country, so the list empties.
  shell.type("\b\b\b");
  advance(1);
  EXPECT_TRUE(home->dropDown->dataSource().empty());
  // The match ignores case and is found anywhere in a name, so "GHA" also keeps "Afghanistan".
  shell.type("GHA");
  advance(1);
  EXPECT_EQ(home->dropDown->dataSource(), (Types{"Afghanistan", "Ghana"}));

  // Choosing a row hides the list, sets the country's name and code, shows the name, ends editing
  // and reveals the block below (alpha 1).
  ASSERT_TRUE(tapRow(*home->dropDown, "Ghana"));
  EXPECT_TRUE(home->dropDown->isHidden());
  ASSERT_TRUE(home->country);
  EXPECT_EQ(home->country->name, "Ghana");
  EXPECT_EQ(home->country->countryCode, "GH");
  EXPECT_EQ(home->countryLabel.lock()->text(), "Ghana");
  EXPECT_FALSE(home->countryLabel.lock()->isFirstResponder());
  EXPECT_EQ(home->vanishStack.lock()->alpha(), 1);
}

TEST_F(Lists, TheStateFieldOffersTheCountrysStatesAboveTheSelector) {
  // Setting Canada directly gives a country with states, so the state field is offered.
  home->countrySelected(0, "Canada");
  advance(1);
  ASSERT_TRUE(home->stateField->becomeFirstResponder());
  platform::foundation::ConsoleCapture console;
  shell.type("o");
  advance(1);
  // Typing into the state field prints its text and then the chosen country's name.
  EXPECT_EQ(console.lines(), (Types{"o", "Canada"}));
  // The list holds the sorted Canadian states whose names contain "o".
  EXPECT_EQ(home->stateDropDown->dataSource(),
            (Types{"British Columbia", "Manitoba", "Newfoundland And Labrador", "Nova Scotia",
                   "Ontario", "Yukon"}));
  const auto list = home->stateDropDown->tableViewContainer()->convert(
      home->stateDropDown->tableViewContainer()->bounds(), nullptr);
  const auto selector = home->selectCountryView.lock();
  // The state list is placed so that its bottom meets the selector's bottom, within half a point.
  EXPECT_NEAR(list.maxY(), selector->convert(selector->bounds(), nullptr).maxY(), 0.5);

  ASSERT_TRUE(tapRow(*home->stateDropDown, "Ontario"));
  EXPECT_EQ(home->state, "Ontario");
  EXPECT_EQ(home->stateField->text(), "Ontario");
  EXPECT_TRUE(home->stateDropDown->isHidden());
  // Ontario's types are Canada's list without "Public Services Card".
  EXPECT_EQ(home->strData, (Types{"Driver's Licence", "Passport", "Permanent Resident Card"}));
}

}  // namespace
}  // namespace kandorell
