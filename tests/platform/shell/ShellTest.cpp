/*
 * Drives the two shells from outside. HeadlessShell synthesizes taps, drags and typed text into
 * its window and renders the window to an image or a PNG file. DesktopShell opens a real window on
 * an X display and, on each frame() call, turns pending SDL mouse and key events into touches,
 * text and function-key calls. frame() returns false once a quit event has been handled. Each test
 * drains the main run loop first, and TypingView shows which keys reach the focused view.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/keysym.h>

#include <fstream>
#include <iterator>

#include "platform/gfx/Image.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/HeadlessShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/SampleBitmaps.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowInput.h"
#include "tests/support/WindowLibraryAllocations.h"

namespace platform::shell {
namespace {

using gfx::Rect;
using ui::testing::ActionRecorder;

// Keeps what is typed into it while it has the focus.
class TypingView : public ui::View {
 public:
  // Returning true lets becomeFirstResponder succeed, so this view can take the focus that typed
  // text needs.
  bool canBecomeFirstResponder() const override { return true; }
  void insertText(std::string_view text) override { keys.emplace_back(text); }
  void deleteBackward() override { keys.emplace_back("<delete>"); }
  // Holds each inserted text unit and each delete, in arrival order; a delete shows as "<delete>".
  std::vector<std::string> keys;
};

TEST(HeadlessShellTest, TapsByIdentifierOrLabelTypesAndSnapshots) {
  // Drained first so nothing already queued on the main loop runs during this test's steps.
  dispatch::RunLoop::main().runUntilIdle();
  // The window is 375 × 800 points at scale 2, so snapshots are 750 pixels wide.
  HeadlessShell shell({375, 800}, 2);
  EXPECT_EQ(shell.window()->frame(), Rect(0, 0, 375, 800));
  auto target = std::make_shared<ActionRecorder>();
  auto button = ui::Button::make();
  button->setFrame(Rect(100, 100, 100, 40));
  button->setTitle("Okay", ui::ControlState::normal);
  button->setBackgroundColor(gfx::Color::systemRed());
  button->addTarget(target, "tapped", ui::ControlEvents::touchUpInside);
  shell.window()->addSubview(button);
  // tap matches a view by its title here and by its accessibility identifier below. It returns
  // false when nothing matches or the match is hidden, so only two of the four taps reach the
  // target.
  EXPECT_TRUE(shell.tap("Okay"));
  button->setAccessibilityIdentifier("close");
  EXPECT_TRUE(shell.tap("close"));
  EXPECT_FALSE(shell.tap("missing"));
  button->setHidden(true);
  EXPECT_FALSE(shell.tap("close"));
  EXPECT_EQ(target->calls.size(), 2u);
  button->setHidden(false);

  auto field = std::make_shared<TypingView>();
  shell.window()->addSubview(field);
  // With no first responder the typed text goes nowhere, which the later key list confirms.
  shell.type("ignored");  // nothing has the focus
  ASSERT_TRUE(field->becomeFirstResponder());
  // é arrives as one text unit, not as its two UTF-8 bytes, and the \b character becomes a delete.
  shell.type("né\b");
  EXPECT_EQ(field->keys, (std::vector<std::string>{"n", "é", "<delete>"}));

  kd_test::TemporaryFolder folder;
  const std::string path = folder.path() + "/screen.png";
  ASSERT_TRUE(shell.writeSnapshot(path));
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  auto image = gfx::Image::fromData(bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->cgImage()->width(), 750);
  // At scale 2, point (105, 105), inside the button's 100–200 × 100–140 frame, maps to pixel (210,
  // 210). The sample therefore comes from the button's red background.
  const auto red = kdtest::pixelAt(*image->cgImage(), 2 * 105, 2 * 105);
  EXPECT_EQ(red, (std::vector<std::uint8_t>{48, 59, 255, 255}));
  // Writing fails and returns false when the target folder does not exist.
  EXPECT_FALSE(shell.writeSnapshot(folder.path() + "/missing/folder/screen.png"));
}

TEST(HeadlessShellTest, DragsATableAndTypesIntoATextFieldWithTheKeyboardDrawn) {
  dispatch::RunLoop::main().runUntilIdle();
  // Scale 1 here, so snapshot pixels and points coincide.
  HeadlessShell shell({375, 800}, 1);
  struct Rows : ui::TableViewDataSource {
    int numberOfRowsInSection(ui::TableView&, int) override { return 100; }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    ui::IndexPath indexPath) override {
      return table.dequeueReusableCell("Row", indexPath);
    }
  };
  auto rows = std::make_shared<Rows>();
  auto table = ui::TableView::make(Rect(0, 100, 375, 400));
  table->registerClass("Row", ui::TableViewCell::staticClass());
  table->setDataSource(rows);
  shell.window()->addSubview(table);
  // A 200-point upward drag scrolls the 100-row table by exactly 200 points.
  shell.drag({100, 400}, {100, 200});
  EXPECT_EQ(table->contentOffset().y, 200);

  auto field = ui::TextField::make(Rect(20, 40, 300, 40));
  shell.window()->addSubview(field);
  // (100, 60) lies inside the field's 20–320 × 40–80 frame, so the tap focuses the field.
  shell.tap({100, 60});
  ASSERT_TRUE(field->isFirstResponder());
  // The two deletes remove ë and then o, showing that ë counts as one character; "Z" is left.
  shell.type("Zoë\b\b");
  EXPECT_EQ(field->text(), "Z");
  auto image = shell.snapshot();
  ASSERT_TRUE(image);
  // y 700 lies below the table, which ends at y 500, in the area the keyboard is drawn into while
  // the field has the focus. That sample must differ from the table's colour at y 300.
  const auto panel = kdtest::pixelAt(*image, 2, 800 - 100);  // beside the keys
  EXPECT_NE(panel, kdtest::pixelAt(*image, 2, 300));         // the table's white
  field->resignFirstResponder();
}

// The window on a real X display (a virtual one when none is set), driven by input that comes
// through the X server.
TEST(DesktopShellTest, MapsTheMouseToTouchesAndHandsOverTheKeys) {
  const kd_test::WindowLibraryAllocations unchecked;
  // An empty string means a display is ready.
  const std::string noDisplay = kd_test::ensureDisplay();
  ASSERT_EQ(noDisplay, "");
  dispatch::RunLoop::main().runUntilIdle();
  ui::Screen::main().setSize({390, 844});
  std::string error;
  auto shell = DesktopShell::open("Kandorell shell test", &error);
  ASSERT_TRUE(shell) << error;
  // WindowInput finds the window by title, so this string must match the one passed to open.
  kd_test::WindowInput input("Kandorell shell test");
  ASSERT_EQ(input.error(), "");
  auto target = std::make_shared<ActionRecorder>();
  auto button = ui::Button::make();
  button->setFrame(Rect(10, 10, 100, 40));
  button->addTarget(target, "tapped", ui::ControlEvents::touchUpInside);
  shell->window()->addSubview(button);
  auto field = std::make_shared<TypingView>();
  field->setFrame(Rect(10, 100, 100, 40));
  shell->window()->addSubview(field);
  // frame() handles pending events and returns true while the shell keeps running.
  EXPECT_TRUE(shell->frame());

  // (50, 30) is inside the button's 10–110 × 10–50 frame, so the click becomes a tap on it. The
  // click at (200, 300) below misses the button, and the count stays at one.
  ASSERT_TRUE(input.click(50, 30));
  EXPECT_TRUE(shell->frame());
  EXPECT_EQ(target->calls.size(), 1u);
  ASSERT_TRUE(input.click(200, 300));  // beside the button
  EXPECT_TRUE(shell->frame());
  EXPECT_EQ(target->calls.size(), 1u);

  ASSERT_TRUE(field->becomeFirstResponder());
  std::vector<int> functionKeys;
  shell->setFunctionKeyHandler([&](int key) { functionKeys.push_back(key); });
  // F3 and F12 go to the handler as 3 and 12, while a and BackSpace go to the focused view as text
  // and a delete; none of them reaches the wrong receiver.
  for (unsigned long key : {XK_F3, XK_a, XK_BackSpace, XK_F12})
    ASSERT_TRUE(input.press(key));
  EXPECT_TRUE(shell->frame());
  EXPECT_EQ(functionKeys, (std::vector<int>{3, 12}));
  EXPECT_EQ(field->keys, (std::vector<std::string>{"a", "<delete>"}));
  field->resignFirstResponder();

  // A quit event makes the next frame() return false.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(shell->frame());
}

TEST(DesktopShellTest, AFunctionKeyHandlerThatReplacesItselfRunsToItsEnd) {
  const kd_test::WindowLibraryAllocations unchecked;
  ASSERT_EQ(kd_test::ensureDisplay(), "");
  dispatch::RunLoop::main().runUntilIdle();
  std::string error;
  auto shell = DesktopShell::open("Kandorell", &error);
  ASSERT_TRUE(shell) << error;
  // Too long for the small-string buffer, so it lives on the heap with the handler.
  const std::string note(48, 'n');
  std::vector<std::string> ran;
  DesktopShell* const raw = shell.get();
  // The first handler replaces itself and then still uses its captured note, which lives inside
  // the handler being replaced. The expected log shows it runs to its end.
  shell->setFunctionKeyHandler([raw, note, &ran](int) {
    raw->setFunctionKeyHandler([&ran](int) { ran.push_back("replacement"); });
    ran.push_back(note);
  });
  // Both keys are queued before a single frame. F1 runs the first handler, and F2 runs the
  // replacement installed during F1.
  for (SDL_Keycode key : {SDLK_F1, SDLK_F2}) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  EXPECT_TRUE(shell->frame());
  EXPECT_EQ(ran, (std::vector<std::string>{note, "replacement"}));
}

}  // namespace
}  // namespace platform::shell
