/*
 * Walks one run of the selection screen from empty, through the country list, a chosen country and
 * state and a chosen type, to the guidelines and back. At each stage it checks frames and sampled
 * pixel colours in the shell's snapshot. Positions are in points and are checked against a screen
 * 390 wide and 844 high; pixel() scales them to the bitmap.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "tests/flow/home/HomeFixture.h"

namespace kandorell {
namespace {

// The screen drawn at its stages; with KD_SNAPSHOT_DIR set, each stage is also written there as a
// PNG to look at.
class Rendered : public testing::HomeFixture {
 protected:
  // The colour at a point of the screen, as red, green, blue.
  std::array<int, 3> pixel(double x, double y) {
    // A fresh snapshot is taken on every call, so each sample reflects the screen as it is now.
    const auto bitmap = shell.snapshot();
    EXPECT_TRUE(bitmap);
    // A missing bitmap has already failed the expectation above; returning an all-zero colour
    // keeps the read off a null bitmap.
    if (!bitmap)
      return {};
    // Points become pixels by the bitmap's width over 390. A 1170-wide bitmap gives scale 3, and
    // point (10, 20) then reads row 60 at byte 30 × 4.
    const double scale = static_cast<double>(bitmap->width()) / 390;
    const auto offset = static_cast<std::size_t>(y * scale) * bitmap->bytesPerRow() +
                        static_cast<std::size_t>(x * scale) * 4;
    const auto p = bitmap->bytes().subspan(offset, 4);
    // The bytes are reversed here, so byte 2 is returned as red and byte 0 as blue.
    return {p[2], p[1], p[0]};
  }
  void keep(const std::string& name) {
    // Files are written only when the variable is set, so ordinary runs leave nothing on disk.
    if (const char* folder = std::getenv("KD_SNAPSHOT_DIR")) {
      EXPECT_TRUE(shell.writeSnapshot(std::string(folder) + "/" + name + ".png"));
    }
  }
  // The frame of a view in screen coordinates.
  static platform::gfx::Rect onScreen(const std::shared_ptr<platform::ui::View>& view) {
    return view->convert(view->bounds(), nullptr);
  }
};

TEST_F(Rendered, TheStagesOfTheSelectionScreen) {
  const auto home = open();
  ASSERT_TRUE(home);
  keep("home-empty");
  const auto button = onScreen(home->continueBtn.lock());
  // The fill is sampled 8 points inside the button's left edge, away from its rounded corner and
  // its title.
  EXPECT_EQ(pixel(button.minX() + 8, button.midY()), (std::array<int, 3>{70, 178, 200}));
  EXPECT_LE(button.maxY(), 844);

  const auto selector = onScreen(home->selectCountryView.lock());
  shell.tap({selector.maxX() - 12, selector.midY()});
  advance(1);
  keep("home-list");
  const auto list = onScreen(home->dropDown->tableViewContainer());
  EXPECT_GE(list.minX(), 0);
  EXPECT_LE(list.maxX(), 390);
  // The open list sits 16 points below the selector, inside the screen's width, and ends at least
  // 20 points above the bottom.
  EXPECT_NEAR(list.minY(), selector.maxY() + 16, 0.5);
  EXPECT_LE(list.maxY(), 844 - 20);
  ASSERT_TRUE(shell.tap("Albania"));
  advance(1);

  EXPECT_EQ(home->countryLabel.lock()->text(), "Albania");
  // After a tapped country, setting Canada directly brings in the state field for the next stage.
  home->countrySelected(0, "Canada");
  advance(0.5);
  ASSERT_TRUE(home->stateField->becomeFirstResponder());
  shell.type("a");
  advance(1);
  keep("home-state-list");
  const auto states = onScreen(home->stateDropDown->tableViewContainer());
  EXPECT_GE(states.minY(), 20);
  ASSERT_TRUE(shell.tap("British Columbia"));
  advance(1);
  keep("home-state");
  const auto field = onScreen(home->stateField);
  // The state field spans more than 300 points, is 50 high and sits below the selector.
  EXPECT_GT(field.width(), 300);
  EXPECT_EQ(field.height(), 50);
  EXPECT_GT(field.minY(), onScreen(home->selectCountryView.lock()).maxY());
  // The longest list of the file, under a state, still ends above the tips.
  home->countrySelected(0, "United States of America");
  home->stateSelected(0, "Texas");
  advance(0.5);
  // Texas keeps all five of the file's United States types, the longest list the table has to show
  // here.
  EXPECT_EQ(home->strData.size(), 5u);
  EXPECT_LT(onScreen(home->idTypeTableView.lock()).maxY(),
            onScreen(home->secondView.lock()).minY());

  ASSERT_TRUE(shell.tap("home.tile.id"));
  ASSERT_TRUE(shell.tap("home.continue"));
  advance(1);
  keep("home-guidelines");
  const auto start = onScreen(home->startScanningBtn.lock());
  EXPECT_EQ(pixel(start.minX() + 8, start.midY()), (std::array<int, 3>{70, 178, 200}));
  // At point (200, 110) the guidelines stage is white.
  EXPECT_EQ(pixel(200, 110), (std::array<int, 3>{255, 255, 255}));

  ASSERT_TRUE(shell.tap("home.guidelinesBack"));
  advance(1);
  keep("home-tips");
}

}  // namespace
}  // namespace kandorell
