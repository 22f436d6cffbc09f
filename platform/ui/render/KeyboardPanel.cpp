/*
 * Paints a keyboard picture into a frame: a flat panel, three rows of lettered rounded keys, and a
 * centred space bar below them. drawKeyboardPanel sizes every key from the frame alone, and
 * drawKey paints one key with its legend centred on it.
 */
#include "platform/ui/render/KeyboardPanel.h"

#include <string>
#include <string_view>

#include "platform/gfx/BezierPath.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"

namespace platform::ui::render {

namespace {
constexpr gfx::Color kPanel{0.82, 0.83, 0.86, 1};
constexpr gfx::Color kKey{1, 1, 1, 1};
constexpr gfx::Color kLegend{0, 0, 0, 1};
constexpr double kGap = 6;
constexpr double kRowGap = 12;
constexpr double kTopInset = 8;
// Left free below the keys, where the phone keeps its home indicator.
constexpr double kBottomInset = 34;
constexpr int kRows = 4;

// The legend is centred by subtracting half the laid-out text size from the key's midpoint.
void drawKey(gfx::Canvas& canvas, const gfx::Rect& key, std::string_view legend,
             const gfx::Font& font) {
  canvas.fill(gfx::BezierPath::roundedRect(key, 5), kKey);
  auto text = gfx::TextLayout::make(legend, font, 0, 1);
  canvas.drawText(
      *text, {key.midX() - text->size().width / 2, key.midY() - text->size().height / 2}, kLegend);
}
}  // namespace

void drawKeyboardPanel(gfx::Canvas& canvas, const gfx::Rect& frame) {
  canvas.fill(frame, kPanel);
  const gfx::Font font = gfx::Font::systemFont(22);
  const std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Ten keys and eleven gaps, with a gap at each side, span the widest row: a 390-point frame
  // gives (390 − 66) / 10 = 32.4-point keys.
  const double keyWidth = (frame.width() - kGap * 11) / 10;
  // The height left after both insets is shared by four rows (three of letters and the space
  // bar's), each giving up one row gap.
  const double keyHeight = (frame.height() - kTopInset - kBottomInset) / kRows - kRowGap;
  double y = frame.minY() + kTopInset;
  for (std::string_view row : rows) {
    const double rowWidth = row.size() * keyWidth + (row.size() - 1) * kGap;
    // Each row is centred in the frame, so the shorter rows sit indented.
    double x = frame.minX() + (frame.width() - rowWidth) / 2;
    for (char letter : row) {
      drawKey(canvas, {x, y, keyWidth, keyHeight}, std::string(1, letter), font);
      x += keyWidth + kGap;
    }
    y += keyHeight + kRowGap;
  }
  // When the loop ends, y already stands at the fourth row, so the space bar goes there with half
  // the frame's width.
  const double spaceWidth = frame.width() / 2;
  drawKey(canvas, {frame.midX() - spaceWidth / 2, y, spaceWidth, keyHeight}, "space",
          gfx::Font::systemFont(16));
}

}  // namespace platform::ui::render
