/*
 * Checks the greeting screen that KD presents: its texts, button colours and fonts across
 * appearances, the console line from a second font load, and the pixels a headless shell draws for
 * the button. Each case starts a flow with no callback over a new plain host, then dismisses the
 * host and lets the transition end, so the next start finds nothing already presented.
 */
#include <gtest/gtest.h>

#include "core/ModuleFonts.h"
#include "flow/KD.h"
#include "platform/foundation/Console.h"
#include "platform/shell/HeadlessShell.h"
#include "tests/flow/FlowFixture.h"

namespace kandorell {
namespace {

using platform::gfx::Color;
using platform::ui::ControlState;
using platform::ui::ViewController;

constexpr const char* kDefaultMessage =
    "We would like to confirm your identity, please scan your IDs in the following screen.";

class Greeting : public testing::FlowFixture {
 protected:
  // A new host on each call means `greeting(host)` reads the container this start presented, not
  // one left from an earlier case.
  std::shared_ptr<EntryViewController> start(std::optional<Appearance> appearance) {
    host = ViewController::make();
    show(host);
    KD("m", std::move(appearance), nullptr).startKD(host);
    settle();
    return greeting(host);
  }
};

TEST_F(Greeting, ShowsTheAppearanceOrTheStoryboardDefaults) {
  const Color accent = Color::rgb8(200, 30, 90);
  const Color text = Color::rgb8(10, 20, 30);
  struct Case {
    std::optional<Appearance> appearance;
    std::string hello, message, title;
    Color background, tint;
  };
  // As these rows use them, the appearance arguments are message, button title, text colour, user
  // name and accent. An absent message keeps the default, while an empty one is shown empty. An
  // empty title keeps "Proceed". An empty name gives "Hello!" and "Ann" gives "Hello Ann!". The
  // accent fills the button and the text colour becomes its tint. With no appearance, the
  // storyboard's own colours apply.
  const std::vector<Case> cases{
      {std::nullopt, "Hey there!", kDefaultMessage, "Proceed", Color::rgb8(70, 178, 200),
       Color::whiteColor()},
      {Appearance(std::nullopt, "", text, "", accent), "Hello!", kDefaultMessage, "Proceed", accent,
       text},
      {Appearance(std::nullopt, "Start now", text, "Ann", accent), "Hello Ann!", kDefaultMessage,
       "Start now", accent, text},
      {Appearance(std::string(), "Go", text, "Bo", accent), "Hello Bo!", "", "Go", accent, text},
      {Appearance(std::string("Welcome"), "Go", text, "", accent), "Hello!", "Welcome", "Go",
       accent, text},
  };
  for (const auto& c : cases) {
    const auto entry = start(c.appearance);
    ASSERT_TRUE(entry);
    const auto hello = entry->helloText.lock();
    const auto message = entry->greetingtEXT.lock();
    const auto button = entry->proceedButton.lock();
    // The outlets are weak pointers, so each one must still lock to a live view.
    ASSERT_TRUE(hello && message && button && entry->closeBtn.lock());
    EXPECT_EQ(hello->text(), c.hello);
    EXPECT_EQ(message->text(), c.message) << c.hello;
    EXPECT_EQ(button->title(ControlState::normal), c.title);
    EXPECT_EQ(button->backgroundColor(), c.background) << c.hello;
    EXPECT_EQ(button->tintColor(), c.tint) << c.hello;
    EXPECT_DOUBLE_EQ(button->layer().cornerRadius(), 12);
    EXPECT_TRUE(entry->closeBtn.lock()->isUserInteractionEnabled());
    EXPECT_EQ(hello->font().fontName(), "BRSonoma-SemiBold");
    EXPECT_EQ(message->font().fontName(), "BRSonoma-Regular");
    host->dismiss(false);
    settle();
  }
}

TEST_F(Greeting, ASecondLoadFailsToRegisterOnceAndKeepsTheSameFonts) {
  // The first start registers the bundle fonts. Only the second start runs under the console
  // capture, so exactly its output is counted: one line from the failed re-registration.
  start(std::nullopt);
  host->dismiss(false);
  settle();
  platform::foundation::ConsoleCapture console;
  start(std::nullopt);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("Error Domain=FontManagerErrorDomain"), std::string::npos)
      << console.lines()[0];
  // The failure leaves the registered fonts as they were: bold at 17 points and regular at 12.
  EXPECT_EQ(boldFont().fontName(), "BRSonoma-SemiBold");
  EXPECT_DOUBLE_EQ(boldFont().pointSize(), 17);
  EXPECT_EQ(regularFont().fontName(), "BRSonoma-Regular");
  EXPECT_DOUBLE_EQ(regularFont().pointSize(), 12);
}

TEST(GreetingRendered, TheButtonCarriesTheAccentAndItsTitleTheRegularBundleFont) {
  platform::shell::HeadlessShell shell;
  const auto host = ViewController::make();
  shell.window()->setRootViewController(host);
  const Color accent = Color::rgb8(200, 30, 90);
  KD("m", Appearance(std::nullopt, "Verify", Color::whiteColor(), "Ann", accent), nullptr)
      .startKD(host);
  shell.advance(platform::dispatch::Duration(1));
  const auto button = std::dynamic_pointer_cast<platform::ui::Button>(shell.find("entry.proceed"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->titleLabel()->font().fontName(), "BRSonoma-Regular");
  const auto bitmap = shell.snapshot();
  ASSERT_TRUE(bitmap);
  const auto frame = button->frame();
  // The snapshot is measured in pixels and the screen is 390 points wide, so this gives pixels per
  // point; at a scale of 3, a point at x = 10 lands on pixel 30.
  const double scale = static_cast<double>(bitmap->width()) / 390;
  // A point inside the button, left of its centred title.
  const auto x = static_cast<std::size_t>((frame.minX() + 8) * scale);
  const auto y = static_cast<std::size_t>((frame.minY() + frame.height() / 2) * scale);
  // Each pixel takes four bytes stored blue, green, red, so byte 2 holds the accent's red 200 and
  // byte 0 its blue 90.
  const auto pixel = bitmap->bytes().subspan(y * bitmap->bytesPerRow() + x * 4, 4);
  EXPECT_EQ(pixel[2], 200);
  EXPECT_EQ(pixel[1], 30);
  EXPECT_EQ(pixel[0], 90);
  // The title leaves white pixels along the button's middle line.
  bool white = false;
  const auto row = y * bitmap->bytesPerRow();
  for (auto px = static_cast<std::size_t>(frame.minX() * scale);
       px < static_cast<std::size_t>(frame.maxX() * scale); ++px) {
    const auto p = bitmap->bytes().subspan(row + px * 4, 4);
    white = white || (p[0] > 240 && p[1] > 240 && p[2] > 240);
  }
  EXPECT_TRUE(white);
  host->dismiss(false);
  shell.advance(platform::dispatch::Duration(1));
}

}  // namespace
}  // namespace kandorell
