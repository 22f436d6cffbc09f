/*
 * Tests Canvas by reading pixels back through makeBitmap; pixels are listed as blue, green, red,
 * alpha. The cases cover size checks, the save/restore stack of transform and clip, per-shape
 * alpha against transparency layers, source-in blending, rounded rects, strokes, oriented and
 * template images, and blurred shadows.
 */
#include "platform/gfx/Canvas.h"

#include <gtest/gtest.h>

#include "tests/support/SampleBitmaps.h"

using namespace platform::gfx;
using kdtest::pixelAt;
using Pixel = std::vector<std::uint8_t>;

namespace {

const Pixel kClear{0, 0, 0, 0};
const Pixel kRed{0, 0, 255, 255};
const Pixel kBlue{255, 0, 0, 255};

std::unique_ptr<Canvas> canvas(int w = 10, int h = 10) {
  return Canvas::make(w, h);
}

Pixel at(const Canvas& c, int x, int y) {
  // Makes a whole new bitmap per call, so each check sees everything drawn so far.
  return pixelAt(*c.makeBitmap(), x, y);
}

}  // namespace

TEST(Canvas, RefusesSizesABitmapMayNotHave) {
  std::string error;
  EXPECT_EQ(Canvas::make(0, 10, &error), nullptr);
  // The error text names the refused size as width×height.
  EXPECT_NE(error.find("0×10"), std::string::npos) << error;
  EXPECT_EQ(Canvas::make(100000, 100000), nullptr);
}

TEST(Canvas, TransformClipAndRestore) {
  auto c = canvas();
  c->save();
  c->translate(5, 0);
  // The clip is given after the translate, so it covers device x 5–9 and y 0–4, whose edges the
  // checks below probe.
  c->clip(Rect(0, 0, 5, 5));
  c->fill(Rect(-100, -100, 200, 200), Color::systemRed().withAlphaComponent(1));
  c->restore();
  EXPECT_EQ(at(*c, 4, 0), kClear);
  EXPECT_EQ(at(*c, 5, 0), (Pixel{48, 59, 255, 255}));
  EXPECT_EQ(at(*c, 9, 4), (Pixel{48, 59, 255, 255}));
  EXPECT_EQ(at(*c, 9, 5), kClear);
  // After restore both transform and clip are gone, so this fill lands at its own coordinates.
  c->fill(Rect(0, 9, 1, 1), Color::rgba(1, 0, 0));
  EXPECT_EQ(at(*c, 0, 9), kRed);
  EXPECT_TRUE(c->transform().isIdentity());
}

TEST(Canvas, NonInvertibleTransformDrawsNothingUntilRestore) {
  auto c = canvas();
  c->save();
  // A scale of 0 in x cannot be inverted, and fills are dropped while it is in force.
  c->scale(0, 1);
  c->fill(Rect(0, 0, 10, 10), Color::black());
  c->restore();
  EXPECT_EQ(at(*c, 5, 5), kClear);
  c->fill(Rect(0, 0, 10, 10), Color::black());
  EXPECT_EQ(at(*c, 5, 5), (Pixel{0, 0, 0, 255}));
}

TEST(Canvas, AlphaAppliesPerShapeButATransparencyLayerAppliesAsAWhole) {
  auto c = canvas(20, 10);
  c->setAlpha(0.5);
  c->fill(Rect(0, 0, 6, 10), Color::black());
  c->fill(Rect(4, 0, 6, 10), Color::black());
  c->setAlpha(1);
  c->beginTransparencyLayer();
  c->fill(Rect(10, 0, 6, 10), Color::black());
  c->fill(Rect(14, 0, 6, 10), Color::black());
  c->endTransparencyLayer(0.5);
  // Per shape, the overlap gets 0.5 + 0.5 × (1 − 0.5) = 0.75, about 191; the layer's overlap stays
  // 128 because the layer is composited once at 0.5.
  EXPECT_NEAR(at(*c, 1, 5)[3], 128, 1);
  EXPECT_NEAR(at(*c, 5, 5)[3], 191, 1);  // two halves over each other
  EXPECT_NEAR(at(*c, 11, 5)[3], 128, 1);
  EXPECT_NEAR(at(*c, 15, 5)[3], 128, 1);
}

TEST(Canvas, SourceInKeepsDestinationAlphaAndOnlyTouchesTheShape) {
  auto c = canvas();
  // Alpha 0.4 gives 0.4 × 255 = 102 in each pixel's alpha byte.
  c->fill(Rect(0, 0, 10, 10), Color::black().withAlphaComponent(0.4));
  c->fill(Rect(0, 0, 2, 10), Color::clear());  // no change: normal mode over
  c->setBlendMode(BlendMode::sourceIn);
  // Source-in paints red scaled by the destination alpha inside the fill and leaves pixels outside
  // it untouched, so alpha stays 102 on both sides.
  c->fill(Rect(0, 0, 5, 10), Color::rgba(1, 0, 0));
  const Pixel inside = at(*c, 2, 2), outside = at(*c, 7, 2);
  EXPECT_EQ(inside[3], outside[3]);
  EXPECT_EQ(inside[2], inside[3]);  // red × destination alpha
  EXPECT_EQ(inside[0], 0);
  EXPECT_EQ(outside, (Pixel{0, 0, 0, outside[3]}));
  EXPECT_NEAR(outside[3], 102, 1);
}

TEST(Canvas, RoundedRectKeepsItsSquareCornersSquare) {
  auto c = canvas(40, 40);
  // Radius 100 on a 40×40 rect is limited to half a side, and only the top-left corner is rounded.
  c->fill(BezierPath::roundedRect(Rect(0, 0, 40, 40), 100, RectCorner::topLeft), Color::black());
  EXPECT_EQ(at(*c, 1, 1), kClear);  // rounded, radius limited to 20
  EXPECT_EQ(at(*c, 20, 20), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(at(*c, 39, 0), (Pixel{0, 0, 0, 255}));  // square
  EXPECT_EQ(at(*c, 0, 39), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(BezierPath::roundedRect(Rect(0, 0, 40, 20), 10).bounds(), Rect(0, 0, 40, 20));
}

TEST(Canvas, StrokeFollowsThePath) {
  auto c = canvas();
  BezierPath line;
  line.move({0, 5});
  line.addLine({10, 5});
  // A width-2 stroke centred on y = 5 covers rows 4 and 5, and nothing reaches row 2.
  c->stroke(line, Color::rgba(1, 0, 0), 2);
  EXPECT_EQ(at(*c, 5, 4), kRed);
  EXPECT_EQ(at(*c, 5, 5), kRed);
  EXPECT_EQ(at(*c, 5, 2), kClear);
}

TEST(Canvas, DrawsImagesStretchedUprightAndTintsTemplates) {
  // 2×1 image: blue on the left, red on the right.
  std::vector<std::uint8_t> px{255, 0, 0, 255, 0, 0, 255, 255};
  const auto bitmap = Bitmap::make(2, 1, px);
  auto c = canvas(20, 10);
  c->drawImage(*Image::make(bitmap), Rect(0, 0, 10, 10));
  // The down orientation turns the image half a turn, so red lands on the left of the right-hand
  // square.
  c->drawImage(*Image::make(bitmap, 1, ImageOrientation::down), Rect(10, 0, 10, 10));
  EXPECT_EQ(at(*c, 1, 5), kBlue);
  EXPECT_EQ(at(*c, 8, 5), kRed);
  EXPECT_EQ(at(*c, 11, 5), kRed);
  EXPECT_EQ(at(*c, 18, 5), kBlue);

  const auto shape = kdtest::gradientBitmap(10, 10, true);
  auto t = canvas();
  const Color green = Color::rgba(0, 1, 0);
  // A template keeps only its alpha and takes the tint's colour, so green equals alpha in every
  // pixel.
  t->drawImage(*Image::make(shape)->withRenderingMode(RenderingMode::alwaysTemplate),
               Rect(0, 0, 10, 10), green);
  EXPECT_EQ(at(*t, 0, 3), kClear);
  EXPECT_EQ(at(*t, 9, 3), (Pixel{0, 255, 0, 255}));
  const Pixel middle = at(*t, 5, 3);
  EXPECT_EQ(middle[1], middle[3]);
  EXPECT_EQ(middle[3], pixelAt(*shape, 5, 3)[3]);
  // An image that is not a template keeps its colours whatever the tint.
  t->drawImage(*Image::make(bitmap), Rect(0, 0, 10, 10), green);
  EXPECT_EQ(at(*t, 1, 5), kBlue);
}

TEST(Canvas, ShadowIsOffsetAndBlurredByItsRadius) {
  const auto path = BezierPath::rect(Rect(20, 20, 40, 40));
  const Color shadow = Color::black().withAlphaComponent(0.4);
  auto sharp = canvas(100, 100);
  // Offset (5, 10) moves the 20–59 square to x 25–64 and y 30–69 inclusive, with alpha 102.
  sharp->drawShadow(path, shadow, {5, 10}, 0);
  EXPECT_EQ(at(*sharp, 24, 29)[3], 0);
  EXPECT_EQ(at(*sharp, 25, 30)[3], 102);
  EXPECT_EQ(at(*sharp, 64, 69)[3], 102);

  auto soft = canvas(100, 100);
  soft->scale(2, 2);  // the radius follows the scale
  // Under scale 2 the rect covers device x 40–80 and y 20–60, so (60, 40) is deep inside and (40,
  // 40) is on its left edge.
  soft->drawShadow(BezierPath::rect(Rect(20, 10, 20, 20)), shadow, {0, 0}, 8);
  EXPECT_NEAR(at(*soft, 60, 40)[3], 102, 2);  // deep inside: the full shadow
  EXPECT_NEAR(at(*soft, 40, 40)[3], 51, 4);   // on the edge: about half
  EXPECT_GT(at(*soft, 32, 40)[3], 0);         // spread outside the shape
  EXPECT_EQ(at(*soft, 0, 40)[3], 0);          // but not for ever
  EXPECT_LT(at(*soft, 48, 40)[3], 95);        // and softened inside it

  // A shape far larger than the canvas blurs only what can be seen.
  auto huge = canvas(100, 100);
  huge->drawShadow(BezierPath::rect(Rect(-1e9, -1e9, 2e9, 2e9)), shadow, {0, 0}, 8);
  EXPECT_NEAR(at(*huge, 0, 0)[3], 102, 1);
}
