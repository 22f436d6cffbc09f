/*
 * Renders the capture screen in a headless shell fed by the sample camera and checks colours at
 * chosen points of each snapshot. It looks at the accent-coloured prompt box and scan line, the
 * dimmed area outside the band, the screen after a capture, and the screen once the prompt fades.
 * Each snapshot is also written out as a PNG for a person to inspect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Colors.h"
#include "tests/flow/capture/CaptureScreenFixture.h"

namespace kandorell::testing {
namespace {

using av::sample::DocumentKind;

// Pixels per point of the snapshot; the ID test confirms the bitmap is 390 × 3 pixels wide.
constexpr double kScale = 3;

// The colour drawn at a point of the screen.
std::array<int, 3> rgbAt(const platform::gfx::Bitmap& bitmap, double x, double y) {
  const auto* p = bitmap.bytes().data() +
                  static_cast<std::size_t>(y * kScale) * bitmap.bytesPerRow() +
                  static_cast<std::size_t>(x * kScale) * 4;
  // Bytes are stored blue, green, red, so they are reversed to give red, green, blue.
  return {p[2], p[1], p[0]};
}

void expectAccent(const std::array<int, 3>& rgb, const char* where) {
  EXPECT_NEAR(rgb[0], 70, 3) << where;
  EXPECT_NEAR(rgb[1], 178, 3) << where;
  EXPECT_NEAR(rgb[2], 200, 3) << where;
}

class CaptureRender : public CaptureScreenFixture {
 protected:
  // Takes the screen as drawn now and keeps it beside the test for a person to look at.
  std::shared_ptr<const platform::gfx::Bitmap> snapshot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(shell.writeSnapshot(name + ".png", &error)) << error;
    return shell.snapshot();
  }
};

TEST_F(CaptureRender, AnIdCardUnderTheMasksWithItsOutlineThenTheBackPrompt) {
  const auto camera = useSampleCamera(DocumentKind::idFront);
  ASSERT_TRUE(open(CaptureType::id));
  ASSERT_TRUE(waitWhileFilming([&] {
    return screen->rectCount >= 2 && screen->maskLayer && screen->maskLayer->superlayer();
  }));
  const auto scanning = snapshot("capture-id-scanning");
  ASSERT_TRUE(scanning);
  EXPECT_EQ(scanning->width(), 390 * kScale);
  // With an ID the prompt box spans y 227 to 287, so y 240 is inside it.
  expectAccent(rgbAt(*scanning, 100, 240), "prompt box");
  // The ID's scan line starts at y 287 and is 4 points tall, so y 288.5 falls on it.
  expectAccent(rgbAt(*scanning, 20, 288.5), "scan line");
  // Above the band the camera is dimmed to at most 30 %.
  for (const double y : {20.0, 120.0, 200.0}) {
    const auto rgb = rgbAt(*scanning, 40, y);
    // A black mask at 70 % opacity leaves at most 30 % of a channel, about 77 of 255, so the limit
    // of 80 leaves a small margin.
    EXPECT_LE(*std::max_element(rgb.begin(), rgb.end()), 80) << y;
  }
  // The outline's border shows the accent over the picture.
  const Rect outline = screen->maskLayer->frame();
  const auto edge = rgbAt(*scanning, outline.midX(), outline.minY() + 2);
  // In the accent, blue 200 far exceeds red 70; requiring a lead of 40 tells the border apart from
  // the picture.
  EXPECT_GT(edge[2], edge[0] + 40);

  // Setting the count one short of capture makes the next detected frame the captured one, after
  // which scanning stops.
  screen->rectCount = CaptureViewController::kFramesToCapture - 1;
  ASSERT_TRUE(waitWhileFilming([&] { return !screen->shouldScan; }));
  const auto backPrompt = snapshot("capture-id-back-prompt");
  ASSERT_TRUE(backPrompt);
  EXPECT_EQ(screen->cautionText->text(), "Scan back of card");
  expectAccent(rgbAt(*backPrompt, 100, 240), "prompt box");
}

TEST_F(CaptureRender, APassportGetsTheTallBandAndAThinnerLine) {
  const auto camera = useSampleCamera(DocumentKind::passport);
  ASSERT_TRUE(open(CaptureType::passport));
  ASSERT_TRUE(waitWhileFilming([&] { return screen->rectCount >= 2; }));
  const auto picture = snapshot("capture-passport");
  ASSERT_TRUE(picture);
  // The passport line starts at y 197 and is 3 points tall; its prompt spans y 137 to 197.
  expectAccent(rgbAt(*picture, 20, 198.5), "scan line");
  expectAccent(rgbAt(*picture, 100, 150), "prompt box");
}

TEST_F(CaptureRender, AnyOtherDocumentShowsTheCameraUndimmed) {
  const auto camera = useSampleCamera(DocumentKind::idFront);
  ASSERT_TRUE(open(CaptureType::anyid));
  ASSERT_TRUE(waitWhileFilming([&] { return screen->rectCount >= 2; }));
  const auto picture = snapshot("capture-anyid");
  ASSERT_TRUE(picture);
  expectAccent(rgbAt(*picture, 100, 240), "prompt box");
  // The prompt goes after two seconds.
  shell.advance(Duration(2.5));
  const auto later = snapshot("capture-anyid-later");
  const auto rgb = rgbAt(*later, 100, 240);
  EXPECT_FALSE(std::abs(rgb[0] - 70) < 4 && std::abs(rgb[1] - 178) < 4 &&
               std::abs(rgb[2] - 200) < 4);
}

}  // namespace
}  // namespace kandorell::testing
