/*
 * Tests the selection screen's controller directly. It covers the ID-type file and fonts loaded on
 * open, and countrySelected and stateSelected filling strData. It also covers the ID-type table's
 * height and rows, the outline on a chosen row, and the prompts the fields put back when editing
 * ends. Most steps call controller methods instead of tapping, then advance the run loop so layout
 * and table reloads catch up before any cell is read.
 */
#include <gtest/gtest.h>

#include "core/Colors.h"
#include "core/ModuleFonts.h"
#include "flow/home/IDTypeCell.h"
#include "platform/foundation/Console.h"
#include "platform/ui/TableView.h"
#include "tests/flow/home/HomeFixture.h"

namespace kandorell {
namespace {

using platform::gfx::Color;
using Types = std::vector<std::string>;

class Selection : public testing::HomeFixture {
 protected:
  // Every test dereferences home, so a flow that never reached the selection screen stops here.
  void SetUp() override {
    home = open();
    ASSERT_TRUE(home);
  }
  // This reads the height constraint's constant, which the controller sets, not the table's
  // laid-out frame.
  double tableHeight() const { return home->tableViewHeight.lock()->constant(); }
  // The table may have no cell for a row it hasn't made; callers check for null.
  std::shared_ptr<IDTypeCell> cell(int row) const {
    return std::dynamic_pointer_cast<IDTypeCell>(
        home->idTypeTableView.lock()->cellForRow({row, 0}));
  }
  // Taps a row of the ID-type table on screen.
  void tapRow(int row) {
    const auto shown = cell(row);
    ASSERT_TRUE(shown);
    const auto frame = shown->convert(shown->bounds(), nullptr);
    shell.tap({frame.midX(), frame.midY()});
    advance(0.1);
  }

  std::shared_ptr<HomeViewController> home;
};

TEST_F(Selection, LoadingReadsTheIdTypeFileAndSwitchesToTheBundleFonts) {
  // The file lists the same 196 countries as the country list. Each entry keeps the file's own
  // order of types.
  EXPECT_EQ(home->countryIds.size(), 196u);
  EXPECT_EQ(home->countryIds.at("Mexico"),
            (Types{"INE Voter ID Card", "Passport", "Driver's License"}));
  EXPECT_EQ(home->idCaptureText.lock()->font().fontName(), "BRSonoma-SemiBold");
  EXPECT_EQ(home->HomeDescText.lock()->font().fontName(), "BRSonoma-Regular");
  EXPECT_EQ(home->countryLabel.lock()->font().fontName(), "BRSonoma-Regular");
  EXPECT_EQ(home->selectCountryView.lock()->layer().borderColor(), accentColor());
  EXPECT_EQ(home->IDType, std::string());
  // On open nothing is chosen, and the block under the selector is invisible (alpha 0).
  EXPECT_FALSE(home->country || home->type || home->state);
  EXPECT_EQ(home->vanishStack.lock()->alpha(), 0);
  EXPECT_FALSE(home->shouldAutorotate());
}

TEST_F(Selection, ACountryWithoutStatesListsItsTypesSortedAndSizesTheTable) {
  platform::foundation::ConsoleCapture console;
  home->countrySelected(0, "Nigeria");
  // Choosing a country prints its code.
  EXPECT_EQ(console.lines(), Types{"NG"});
  ASSERT_TRUE(home->country);
  EXPECT_EQ(home->country->name, "Nigeria");
  EXPECT_EQ(home->country->countryCode, "NG");
  EXPECT_EQ(home->countryLabel.lock()->text(), "Nigeria");
  EXPECT_EQ(home->vanishStack.lock()->alpha(), 1);
  // The types are stored sorted, whatever their order in the file.
  EXPECT_EQ(home->strData,
            (Types{"Driver's Licence", "National ID Card", "Passport", "Voter's Card"}));
  advance(0.1);
  EXPECT_EQ(home->idTypeTableView.lock()->numberOfRows(0), 4);
  // Four rows give a height of 200. The next test shows the rule behind it.
  EXPECT_EQ(tableHeight(), 200);
  EXPECT_TRUE(home->idTypeStack.lock()->subviews().empty());
  const auto first = cell(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->idTypeLabel.lock()->text(), "Driver's Licence");
  EXPECT_EQ(first->idBgView.lock()->backgroundColor(), overlayColor());

  // A name the country list lacks gets no code and leaves the earlier list in place.
  home->countrySelected(0, "Narnia");
  EXPECT_FALSE(home->country->countryCode);
  EXPECT_EQ(home->strData.size(), 4u);  // no entry: the list stays
}

// Asking for the row count also sets the height. Up to five rows it is 40 per row plus 40, so 0
// rows give 40 and 5 give 240. Six or more rows fix it at 300.
TEST_F(Selection, TableHeightFollowsTheRowCountUpToItsLimit) {
  auto& table = *home->idTypeTableView.lock();
  for (const auto& [rows, height] :
       std::vector<std::pair<int, double>>{{0, 40}, {1, 80}, {5, 240}, {6, 300}, {20, 300}}) {
    home->strData = Types(static_cast<std::size_t>(rows), "x");
    EXPECT_EQ(home->numberOfRowsInSection(table, 0), rows);
    EXPECT_EQ(tableHeight(), height) << rows;
  }
}

// Choosing a country with states puts the state block first under the selector, with the field
// second in it, showing its prompt and accent border.
TEST_F(Selection, StatesCollapseTheTableUntilChosenAndEachStateListsItsTypes) {
  home->countrySelected(0, "Nigeria");
  home->countrySelected(0, "Canada");
  const auto vanish = home->vanishStack.lock();
  ASSERT_FALSE(vanish->arrangedSubviews().empty());
  EXPECT_EQ(vanish->arrangedSubviews().front(), home->stateStack);
  ASSERT_EQ(home->stateStack->arrangedSubviews().size(), 2u);
  EXPECT_EQ(home->stateStack->arrangedSubviews()[1], home->stateField);
  EXPECT_EQ(home->stateField->text(), "Select State");
  EXPECT_EQ(home->stateField->layer().borderColor(), accentColor());
  advance(0.5);  // layout passes ask the table for its rows again
  // The table collapses to 0 until a state is chosen.
  EXPECT_EQ(tableHeight(), 0);
  EXPECT_EQ(home->strData.size(), 4u);  // still Nigeria's until a state is chosen
  EXPECT_EQ(home->strData.front(), "Driver's Licence");

  const Types canada{"Driver's Licence", "Passport", "Permanent Resident Card",
                     "Public Services Card"};
  home->stateSelected(1, "British Columbia");
  EXPECT_EQ(home->strData, canada);
  EXPECT_EQ(home->stateField->text(), "British Columbia");
  home->stateSelected(6, "Ontario");
  EXPECT_EQ(home->strData, (Types{"Driver's Licence", "Passport", "Permanent Resident Card"}));

  // Each state's count comes from its country's list after that state's rule.
  for (const auto& [countryName, stateName, count] :
       std::vector<std::tuple<std::string, std::string, std::size_t>>{
           {"United States of America", "Texas", 5},
           {"United States of America", "Ohio", 4},
           {"Australia", "South Australia", 4},
           {"Australia", "Queensland", 3},
           {"India", "Kerala", 5},
           {"Pakistan", "Punjab", 3},
           {"Mexico", "Baja", 3}}) {
    home->countrySelected(0, countryName);
    home->stateSelected(0, stateName);
    EXPECT_EQ(home->strData.size(), count) << countryName << " " << stateName;
  }
  // Another country empties the state block, which stays in place.
  home->countrySelected(0, "Nigeria");
  EXPECT_TRUE(home->stateStack->arrangedSubviews().empty());
  EXPECT_EQ(vanish->arrangedSubviews().front(), home->stateStack);
}

TEST_F(Selection, ARowChoosesTheTypeAndIsOutlinedAndAStateChangeKeepsTheChoice) {
  home->countrySelected(0, "United States of America");
  home->stateSelected(0, "Texas");
  advance(0.5);
  // The row index of "Weapon Permit" is looked up in the sorted list instead of being assumed.
  const auto rows = home->strData;
  const auto weapon = std::find(rows.begin(), rows.end(), "Weapon Permit") - rows.begin();
  platform::foundation::ConsoleCapture console;
  tapRow(static_cast<int>(weapon));
  EXPECT_EQ(home->IDType, "Weapon Permit");
  EXPECT_EQ(home->type, CaptureType::id);
  // A tap prints the chosen capture type.
  EXPECT_EQ(console.lines(), Types{"id"});
  const auto outlined = cell(static_cast<int>(weapon))->idBgView.lock();
  EXPECT_EQ(outlined->layer().borderColor(), accentColor());
  // Only the chosen row's background is outlined, in the accent colour at width 1; the other rows
  // get a clear border.
  EXPECT_EQ(outlined->layer().borderWidth(), 1);
  EXPECT_EQ(cell(0)->idBgView.lock()->layer().borderColor(), Color::clear());

  // Ohio lacks "Weapon Permit", yet the choice and its capture type stay, while no row shows an
  // outline.
  home->stateSelected(0, "Ohio");
  advance(0.1);
  EXPECT_EQ(home->IDType, "Weapon Permit");
  EXPECT_EQ(home->type, CaptureType::id);
  for (int row = 0; row < static_cast<int>(home->strData.size()); ++row)
    EXPECT_EQ(cell(row)->idBgView.lock()->layer().borderColor(), Color::clear());

  home->countrySelected(0, "Canada");
  // A new country clears the type, the state and the chosen name.
  EXPECT_FALSE(home->type || home->state);
  EXPECT_EQ(home->IDType, std::string());
}

TEST_F(Selection, TheAppearanceAccentOutlinesTheSelectorAndTheChosenRow) {
  // The fixture's flow is dismissed so a second flow can be opened with its own appearance.
  host->dismiss(false);
  advance(1);
  const Color accent = Color::rgb8(200, 30, 90);
  home = open(Appearance(std::nullopt, "", Color::whiteColor(), "", accent));
  ASSERT_TRUE(home);
  EXPECT_EQ(home->selectCountryView.lock()->layer().borderColor(), accent);
  home->countrySelected(0, "Nigeria");
  advance(0.1);
  // Row 2 of Nigeria's sorted list is "Passport", so the capture type is passport.
  tapRow(2);
  EXPECT_EQ(home->type, CaptureType::passport);
  EXPECT_EQ(cell(2)->idBgView.lock()->layer().borderColor(), accent);
  home->countrySelected(0, "Canada");
  // The state field still uses the default accent, not the appearance's.
  EXPECT_EQ(home->stateField->layer().borderColor(), accentColor());
}

// Starting to edit empties a field, and ending with it empty puts the prompt back.
TEST_F(Selection, EditingEmptiesAFieldAndLeavingItEmptyPutsItsPromptBack) {
  const auto field = home->countryLabel.lock();
  ASSERT_TRUE(shell.tap("home.countryField"));
  EXPECT_EQ(field->text(), "");
  home->view()->endEditing(true);
  EXPECT_EQ(field->text(), "Select Country");

  home->countrySelected(0, "Canada");
  advance(0.5);
  EXPECT_EQ(field->text(), "Canada");
  home->stateField->becomeFirstResponder();
  EXPECT_EQ(home->stateField->text(), "");
  // Returning resigns the field and reports false.
  EXPECT_FALSE(home->textFieldShouldReturn(*home->stateField));
  EXPECT_FALSE(home->stateField->isFirstResponder());
  EXPECT_EQ(home->stateField->text(), "Select State");
  ASSERT_TRUE(shell.tap("home.countryField"));
  EXPECT_EQ(field->text(), "");
  home->view()->endEditing(true);
  EXPECT_EQ(field->text(), "Select Country");
  // The prompt on the label changes only the shown text; the chosen country stays.
  ASSERT_TRUE(home->country);
  EXPECT_EQ(home->country->name, "Canada");
}

}  // namespace
}  // namespace kandorell
