/*
 * Renders a window's view tree into a bitmap at scale 2 and checks the colours at chosen points.
 * It covers background colours, alpha and hidden views, masked corners, borders and clipping,
 * transforms, shadows, shape layers, image content modes and tint, text, and an animation halfway
 * through. The fixture keeps a white key window: box adds a coloured subview, render takes a
 * snapshot, and at converts a point to its pixel and reads it back as red, green and blue.
 * Comparisons allow 3 per channel by default.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dispatch/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/render/Renderer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/SampleBitmaps.h"

namespace platform::ui::render {
namespace {

using gfx::Color;
using gfx::Rect;

// Pixels per point, so a 390-point-wide window gives the 780-pixel bitmap checked below.
constexpr double kScale = 2;

struct Rgb {
  int r, g, b;
};

class Rendering : public ::testing::Test {
 protected:
  std::shared_ptr<Window> window = testing::makeKeyWindow();
  Renderer renderer;
  std::shared_ptr<const gfx::Bitmap> bitmap;

  void SetUp() override { window->setBackgroundColor(Color::whiteColor()); }

  std::shared_ptr<View> box(const Rect& frame, Color color) {
    auto view = View::make(frame);
    view->setBackgroundColor(color);
    window->addSubview(view);
    return view;
  }
  void render() { bitmap = renderer.snapshot(kScale); }
  // The colour at a point of the screen (the centre of its pixel).
  Rgb at(double x, double y) const {
    // Point coordinates are doubled and truncated to a pixel index. The bitmap stores blue, green
    // and red in its first three bytes, so they are read back in reverse.
    auto px = kdtest::pixelAt(*bitmap, int(x * kScale), int(y * kScale));
    return {px[2], px[1], px[0]};
  }
  static void expectNear(Rgb actual, Rgb expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }
};

TEST_F(Rendering, ColoursAlphaAndHiddenViews) {
  box(Rect(0, 0, 50, 50), Color::rgba(1, 0, 0));
  box(Rect(50, 0, 50, 50), Color::rgba(0, 0, 1))->setAlpha(0.5);
  box(Rect(100, 0, 50, 50), Color::black())->setHidden(true);
  box(Rect(150, 0, 50, 50), Color::black())->setAlpha(0);
  auto parent = box(Rect(200, 0, 50, 50), Color::rgba(0, 1, 0));
  parent->setAlpha(0.5);
  auto child = View::make(Rect(0, 0, 25, 25));
  child->setBackgroundColor(Color::rgba(0, 1, 0));
  parent->addSubview(child);
  render();
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width(), 780);
  expectNear(at(25, 25), {255, 0, 0});
  // Blue at half alpha over white gives about 127 in red and green, with full blue.
  expectNear(at(75, 25), {127, 127, 255});
  // Hidden and fully transparent boxes draw nothing, leaving the white background.
  expectNear(at(125, 25), {255, 255, 255});
  expectNear(at(175, 25), {255, 255, 255});
  // The subtree fades as a whole: the child over its parent shows no darker overlap.
  expectNear(at(210, 10), {127, 255, 127});
  expectNear(at(240, 40), {127, 255, 127});
}

TEST_F(Rendering, MaskedCornersBordersAndClipping) {
  auto card = box(Rect(20, 100, 100, 100), Color::rgba(0, 0, 1));
  card->layer().setCornerRadius(30);
  // Only the two minY corners are rounded, by 30.
  card->layer().setMaskedCorners(CornerMask::minXMinY | CornerMask::maxXMinY);
  card->layer().setBorderWidth(4);
  card->layer().setBorderColor(Color::rgba(0, 1, 0));
  auto sticking = View::make(Rect(90, 90, 40, 40));
  sticking->setBackgroundColor(Color::rgba(1, 0, 0));
  // On screen the subview spans 110 to 150 across and 190 to 230 down, overhanging the card's
  // bottom-right corner at (120, 200).
  card->addSubview(sticking);
  render();
  expectNear(at(22, 102), {255, 255, 255});  // rounded away
  expectNear(at(22, 198), {0, 255, 0});      // square corner, border
  expectNear(at(60, 150), {0, 0, 255});
  expectNear(at(140, 220), {255, 0, 0});  // beyond the bounds, not clipped
  card->setClipsToBounds(true);
  render();
  expectNear(at(140, 220), {255, 255, 255});
  // (112, 190) lies inside the card, so the clipped subview still shows there.
  expectNear(at(112, 190), {255, 0, 0});
  expectNear(at(112, 198), {0, 255, 0});  // the border draws over the subview
}

TEST_F(Rendering, TransformsShadowsAndShapeLayers) {
  auto scaled = box(Rect(0, 300, 100, 100), Color::black());
  // Scaling by half about the centre shrinks the box to 25..75 by 325..375, so (10, 310) is white
  // and (50, 350) is black.
  scaled->setTransform(gfx::AffineTransform::scale(0.5, 0.5));
  auto raised = box(Rect(200, 300, 100, 100), Color::whiteColor());
  raised->layer().setShadowOpacity(1);
  raised->layer().setShadowRadius(0);
  // An opaque, unblurred shadow offset by 10 reaches (310, 410). Inside the box, the white fill
  // covers it.
  raised->layer().setShadowOffset({10, 10});
  auto shape = ShapeLayer::make();
  gfx::BezierPath triangle;
  triangle.move({0, 0});
  triangle.addLine({40, 0});
  // A right triangle whose hypotenuse runs from (40, 0) to (0, 40): (5, 5) is inside it and red,
  // while (35, 35) is beyond it and white.
  triangle.addLine({0, 40});
  triangle.close();
  shape->setPath(triangle);
  shape->setFillColor(Color::rgba(1, 0, 0));
  shape->setFrame(Rect(0, 500, 40, 40));
  window->layer().addSublayer(shape);
  render();
  expectNear(at(10, 310), {255, 255, 255});
  expectNear(at(50, 350), {0, 0, 0});
  expectNear(at(305, 405), {0, 0, 0});  // the shadow below and to the right
  expectNear(at(250, 350), {255, 255, 255});
  expectNear(at(5, 505), {255, 0, 0});
  expectNear(at(35, 535), {255, 255, 255});
}

TEST_F(Rendering, ImagesByContentModeAndTemplateTint) {
  // A 20 by 10 bitmap in the same blue, green, red, alpha byte order, with every pixel opaque red.
  std::vector<std::uint8_t> red(20 * 10 * 4);
  for (std::size_t i = 0; i < red.size(); i += 4) {
    red[i + 2] = 255;
    red[i + 3] = 255;
  }
  auto image = gfx::Image::make(gfx::Bitmap::make(20, 10, red));
  auto fit = ImageView::make(image);
  fit->setFrame(Rect(0, 600, 40, 40));
  // Aspect fit scales the image by 2 to 40 by 20 and centres it, covering y 610 to 630 on screen.
  // So y 602 stays white and y 620 is red.
  fit->setContentMode(ContentMode::scaleAspectFit);
  window->addSubview(fit);
  // A template image draws in the tint colour, blue, and nothing shows past its frame's right edge
  // at x = 115.
  auto tinted = ImageView::make(image->withRenderingMode(gfx::RenderingMode::alwaysTemplate));
  tinted->setFrame(Rect(100, 600, 15, 10));
  tinted->setTintColor(Color::rgba(0, 0, 1));
  window->addSubview(tinted);
  render();
  expectNear(at(20, 602), {255, 255, 255});
  expectNear(at(20, 620), {255, 0, 0});
  expectNear(at(107, 605), {0, 0, 255});
  expectNear(at(117, 605), {255, 255, 255});
}

TEST_F(Rendering, LabelTextAndAnimatedAlphaMidway) {
  auto label = Label::make(Rect(0, 700, 200, 40));
  label->setText("Proceed");
  label->setFont(gfx::Font::boldSystemFont(30));
  window->addSubview(label);
  auto fading = box(Rect(300, 700, 50, 50), Color::black());
  // A one-second linear fade to 0. The main run loop advances it by 0.5 s, so the snapshot shows
  // black at half alpha, mid grey, while alpha() already reports the final 0.
  View::animate(dispatch::Duration(1), dispatch::Duration(0), AnimationOptions::curveLinear,
                [&] { fading->setAlpha(0); });
  dispatch::RunLoop::main().runFor(dispatch::Duration(0.5));
  render();
  int dark = 0;
  // Samples the label at each whole point. More than 100 dark samples show that the text was
  // drawn.
  for (int y = 700; y < 740; ++y) {
    for (int x = 0; x < 200; ++x)
      dark += at(x, y).r < 100 ? 1 : 0;
  }
  EXPECT_GT(dark, 100);
  expectNear(at(325, 725), {127, 127, 127}, 4);
  EXPECT_EQ(fading->alpha(), 0);
  // By 1.1 s the fade has finished and the box no longer shows.
  dispatch::RunLoop::main().runFor(dispatch::Duration(0.6));
  render();
  expectNear(at(325, 725), {255, 255, 255});
}

}  // namespace
}  // namespace platform::ui::render
