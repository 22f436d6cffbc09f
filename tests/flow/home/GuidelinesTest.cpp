/*
 * Tests the home screen's selection and guideline panels through a fixture that opens home inside
 * a navigation flow, with a shell and a callback counter. Continue checks the country first and
 * then the document kind; choosing a country clears the kind. Panels gathers four alphas so each
 * step's visible state is compared at once. Start pushes the capture screen with kind, country and
 * callback, close ends the flow without calling back, and the bundle fonts are applied to
 * guideline rows when the view loads.
 */
#include <gtest/gtest.h>

#include "core/Colors.h"
#include "core/MainStoryboard.h"
#include "core/ModuleFonts.h"
#include "flow/DetailViewController.h"
#include "flow/capture/CaptureViewController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "tests/flow/home/HomeFixture.h"

namespace kandorell {
namespace {

using platform::gfx::Color;

// The alphas of the tips panel, its close mark, the guidelines panel and the screen's close mark.
struct Panels {
  double translucent, xmark, guidelines, xclose;
  // Defaulted equality compares all four alphas exactly, so the expected values are the settled 0
  // or 1 after animations finish.
  bool operator==(const Panels&) const = default;
};

class Guidelines : public testing::HomeFixture {
 protected:
  void SetUp() override {
    home = open();
    ASSERT_TRUE(home);
  }
  // Reads each panel's alpha through its weak outlet, in the order Panels declares.
  Panels panels() const {
    return {home->translucentView.lock()->alpha(), home->xmark.lock()->alpha(),
            home->guideLineView.lock()->alpha(), home->xclose.lock()->alpha()};
  }
  // Taps continue; the alert it raised, or empty.
  std::string continueTapped() {
    EXPECT_TRUE(shell.tap("home.continue"));
    // The one-second advance lets a raised alert be presented before takeAlert reads it.
    advance(1);
    return takeAlert();
  }

  std::shared_ptr<HomeViewController> home;
};

// Prints the four alphas so a failed Panels comparison shows its values.
std::ostream& operator<<(std::ostream& out, const Panels& p) {
  return out << p.translucent << " " << p.xmark << " " << p.guidelines << " " << p.xclose;
}

// navCapture with a null sender leaves the kind unset; tapping the passport tile sets it, but
// continue first asks for a country, and selecting one then clears the kind, so continue asks for
// an option while the panels stay closed.
TEST_F(Guidelines, ContinueChecksTheCountryFirstThenTheKind) {
  home->navCapture(nullptr);
  EXPECT_FALSE(home->type);
  ASSERT_TRUE(shell.tap("home.tile.passport"));
  EXPECT_EQ(home->type, CaptureType::passport);
  EXPECT_EQ(continueTapped(), "Please select country");
  home->countrySelected(0, "Nigeria");
  EXPECT_FALSE(home->type);
  EXPECT_EQ(continueTapped(), "Please select an option");
  EXPECT_EQ(panels(), (Panels{0, 0, 0, 1}));

  // After the half-second animation, the other tile sets anyid, continue raises no alert, and the
  // guidelines panel replaces the screen's close mark.
  advance(0.5);
  ASSERT_TRUE(shell.tap("home.tile.other"));
  EXPECT_EQ(home->type, CaptureType::anyid);
  EXPECT_EQ(continueTapped(), "");
  EXPECT_EQ(panels(), (Panels{0, 0, 1, 0}));
}

TEST_F(Guidelines, TilesSetTheKindOverARowAndOnlyTheTappedOneIsOutlined) {
  home->countrySelected(0, "Nigeria");
  advance(0.5);
  // The table row at index 2 sets passport; tapping the id tile then sets the kind to id while
  // IDType keeps the row's Passport text.
  home->didSelectRowAt(*home->idTypeTableView.lock(), {2, 0});  // Passport
  EXPECT_EQ(home->type, CaptureType::passport);
  ASSERT_TRUE(shell.tap("home.tile.id"));
  EXPECT_EQ(home->type, CaptureType::id);
  EXPECT_EQ(home->IDType, "Passport");
  ASSERT_TRUE(shell.tap("home.tile.passport"));
  EXPECT_EQ(home->type, CaptureType::passport);
  // Only the last tapped tile carries the accent border, and a new country clears the kind but
  // leaves that outline in place.
  EXPECT_EQ(home->passportCapture.lock()->layer().borderColor(), accentColor());
  EXPECT_EQ(home->idCardCapture.lock()->layer().borderColor(), Color::clear());
  home->countrySelected(0, "Ghana");
  EXPECT_FALSE(home->type);
  EXPECT_EQ(home->passportCapture.lock()->layer().borderColor(), accentColor());
}

// The tips button shows the panel and its close mark; the close mark hides both after its
// animation, and the tips Okay hides them without any wait.
TEST_F(Guidelines, TheTipsPanelOpensClosesAndItsOkayHidesIt) {
  ASSERT_TRUE(shell.tap("home.tips"));
  advance(0.5);
  EXPECT_EQ(panels(), (Panels{1, 1, 0, 1}));
  ASSERT_TRUE(shell.tap("home.tipsClose"));
  advance(0.5);
  EXPECT_EQ(panels(), (Panels{0, 0, 0, 1}));
  ASSERT_TRUE(shell.tap("home.tips"));
  advance(0.5);
  ASSERT_TRUE(shell.tap("home.tipsContinue"));
  EXPECT_EQ(panels(), (Panels{0, 0, 0, 1}));
}

// Back from the guidelines shows the tips panel without its close mark and restores the screen's
// close mark; the tips Okay then hides the panel.
TEST_F(Guidelines, BackFromTheGuidelinesShowsTheTipsWithoutTheirCloseMark) {
  home->countrySelected(0, "Canada");
  advance(0.5);
  ASSERT_TRUE(shell.tap("home.tile.id"));  // no state needed
  EXPECT_EQ(continueTapped(), "");
  ASSERT_TRUE(shell.tap("home.guidelinesBack"));
  EXPECT_EQ(panels(), (Panels{1, 0, 0, 1}));
  ASSERT_TRUE(shell.tap("home.tipsContinue"));
  EXPECT_EQ(panels(), (Panels{0, 0, 0, 1}));
}

TEST_F(Guidelines, StartPushesTheCaptureScreenWithKindCountryAndCallback) {
  home->countrySelected(0, "Canada");
  advance(0.5);
  ASSERT_TRUE(shell.tap("home.tile.passport"));
  EXPECT_EQ(continueTapped(), "");
  // The console capture starts just before the start tap, so its first line is the kind that start
  // prints.
  platform::foundation::ConsoleCapture console;
  ASSERT_TRUE(shell.tap("home.startScanning"));
  advance(1);
  EXPECT_EQ(console.lines().front(), "passport");
  // The pushed capture screen gets the kind, the chosen country with its code, and a callback that
  // reaches the fixture's counter.
  const auto capture =
      std::dynamic_pointer_cast<CaptureViewController>(navigation()->topViewController());
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->type, CaptureType::passport);
  ASSERT_TRUE(capture->country);
  EXPECT_EQ(capture->country->name, "Canada");
  EXPECT_EQ(capture->country->countryCode, "CA");
  ASSERT_TRUE(capture->callBack);
  capture->callBack(std::nullopt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panels(), (Panels{0, 0, 1, 0}));
}

TEST_F(Guidelines, AStartWithoutAKindCapturesAnyDocument) {
  // StartScanning with nothing chosen falls back to anyid and passes no country.
  home->StartScanning(nullptr);
  advance(1);
  EXPECT_EQ(home->type, CaptureType::anyid);
  const auto capture =
      std::dynamic_pointer_cast<CaptureViewController>(navigation()->topViewController());
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->type, CaptureType::anyid);
  EXPECT_FALSE(capture->country);

  // A home screen loaded alone from the storyboard, outside any navigation controller, still shows
  // its guidelines panel when started.
  const auto alone = std::dynamic_pointer_cast<HomeViewController>(
      mainStoryboard().instantiateViewController("home"));
  ASSERT_TRUE(alone);
  alone->view();
  alone->StartScanning(nullptr);
  EXPECT_EQ(alone->guideLineView.lock()->alpha(), 1);
}

// Closing dismisses the whole presented flow and never calls the callback.
TEST_F(Guidelines, CloseDismissesTheFlowWithoutTheCallback) {
  ASSERT_TRUE(shell.tap("home.close"));
  advance(1);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(calls, 0);
}

// With a DetailViewController as the entry screen's context, closeSdk sets that bridge's shown
// binding to false through its setter, still without calling back.
TEST_F(Guidelines, CloseClearsTheShownFlagOfTheDeclarativeView) {
  bool shown = true;
  const auto bridge = DetailViewController::make(
      {[] { return platform::json::Dictionary{}; }, [](platform::json::Dictionary) {}},
      {[&shown] { return shown; }, [&shown](bool value) { shown = value; }});
  const auto entry =
      std::dynamic_pointer_cast<EntryViewController>(navigation()->viewControllers().front());
  ASSERT_TRUE(entry);
  entry->context = bridge;
  home->closeSdk();
  EXPECT_FALSE(shown);
  EXPECT_EQ(calls, 0);
}

TEST_F(Guidelines, GuidelineRowsTakeTheBundleFontsAndASingleLabelEndsRegular) {
  // The presented flow is dismissed first so a fresh home screen can be loaded from the storyboard
  // on its own.
  host->dismiss(false);
  advance(1);
  const auto fresh = std::dynamic_pointer_cast<HomeViewController>(
      mainStoryboard().instantiateViewController("home"));
  ASSERT_TRUE(fresh);
  const auto single = platform::ui::Label::make();
  const auto row = platform::ui::StackView::make(
      {platform::ui::View::make(), platform::ui::StackView::make({single})});
  // This row is added before the view loads; its nested stack holds one label, which ends up in
  // the regular bundle font, while the storyboard's first row title and the tip's last label get
  // the semibold one.
  fresh->guidelineStack.lock()->addArrangedSubview(row);
  fresh->view();
  EXPECT_EQ(single->font().fontName(), "BRSonoma-Regular");
  const auto first = std::dynamic_pointer_cast<platform::ui::StackView>(
      fresh->guidelineStack.lock()->arrangedSubviews().front());
  const auto texts =
      std::dynamic_pointer_cast<platform::ui::StackView>(first->arrangedSubviews().back());
  EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(texts->arrangedSubviews().front())
                ->font()
                .fontName(),
            "BRSonoma-SemiBold");
  const auto tip = std::dynamic_pointer_cast<platform::ui::StackView>(
      fresh->translucentStack.lock()->arrangedSubviews().front());
  EXPECT_EQ(std::dynamic_pointer_cast<platform::ui::Label>(tip->arrangedSubviews().back())
                ->font()
                .fontName(),
            "BRSonoma-SemiBold");
}

}  // namespace
}  // namespace kandorell
