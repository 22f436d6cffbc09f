#include <gtest/gtest.h>

#include "platform/av/sample/FieldScene.h"
#include "platform/av/sample/SampleScene.h"
#include "platform/av/sample/SurfacePhotograph.h"
#include "platform/vision/DetectRectanglesRequest.h"
#include "tests/platform/vision/VisionTestSupport.h"

namespace platform::vision {
namespace {

using av::sample::Corners;
using av::sample::DocumentKind;

// The camera screen's settings.
std::shared_ptr<DetectRectanglesRequest> documentRequest() {
  auto request = std::make_shared<DetectRectanglesRequest>();
  request->minimumAspectRatio = 0.0f;
  request->maximumAspectRatio = 1.6f;
  request->minimumSize = 0.3f;
  request->maximumObservations = 1;
  return request;
}

Corners inPixels(const RectangleObservation& r, double w, double h) {
  auto pixel = [&](const gfx::Point& p) {
    return cv::Point2f(static_cast<float>(p.x * w), static_cast<float>((1 - p.y) * h));
  };
  return {pixel(r.topLeft()), pixel(r.topRight()), pixel(r.bottomRight()), pixel(r.bottomLeft())};
}

double overlap(const Corners& a, const Corners& b) {
  std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
  const double shared = cv::intersectConvexConvex(pa, pb, common, true);
  return shared / (cv::contourArea(pa) + cv::contourArea(pb) - shared);
}

struct SampleCase {
  std::uint64_t scene;
  DocumentKind kind;
  int width = 1280;
  int height = 720;
};

std::string sampleName(const testing::TestParamInfo<SampleCase>& info) {
  static const char* const kinds[] = {"none", "idFront", "idBack", "passport"};
  const SampleCase& c = info.param;
  return std::string(kinds[static_cast<int>(c.kind)]) + "_scene" + std::to_string(c.scene) + "_" +
         std::to_string(c.width) + "x" + std::to_string(c.height);
}

class OnSampleFrames : public testing::TestWithParam<SampleCase> {};

TEST_P(OnSampleFrames, FindsTheDocumentsTrueOutline) {
  const int w = GetParam().width;
  const int h = GetParam().height;
  const av::sample::SampleScene scene(w, h, GetParam().scene);
  cv::Mat frame;
  const auto truth = scene.render(GetParam().kind, 0, frame);
  ASSERT_TRUE(truth);
  auto request = documentRequest();
  ASSERT_FALSE(performOn(pixelBufferOf(frame), request));
  ASSERT_TRUE(request->results());
  ASSERT_EQ(request->results()->size(), 1u);
  const auto* rect = request->results()->front()->as<RectangleObservation>();
  ASSERT_TRUE(rect);
  EXPECT_GE(overlap(inPixels(*rect, w, h), *truth), 0.9);
  // The box holds the corners, origin at the lower left.
  EXPECT_NEAR(rect->boundingBox().minY(), std::min(rect->bottomLeft().y, rect->bottomRight().y),
              1e-9);
  EXPECT_GT(rect->topLeft().y, rect->bottomLeft().y);
}

INSTANTIATE_TEST_SUITE_P(DetectRectangles, OnSampleFrames,
                         testing::Values(SampleCase{1, DocumentKind::idFront},
                                         SampleCase{5, DocumentKind::idBack},
                                         SampleCase{7, DocumentKind::passport},
                                         SampleCase{13, DocumentKind::idFront},
                                         // A light card's back on a light surface: its
                                         // barcode's box is no document.
                                         SampleCase{14, DocumentKind::idBack},
                                         // Tables whose clutter lines and grain run on from
                                         // the document's edges.
                                         SampleCase{100, DocumentKind::idFront, 1920, 1080},
                                         SampleCase{105, DocumentKind::passport, 1920, 1080},
                                         SampleCase{119, DocumentKind::idBack, 1920, 1080},
                                         SampleCase{159, DocumentKind::passport, 1920, 1080},
                                         // Portrait, the card reaching the frame's edge.
                                         SampleCase{101, DocumentKind::idBack, 720, 1280}),
                         sampleName);

TEST(DetectRectangles, FindsNothingOnFramesWithoutADocument) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const bool portrait = seed % 3 == 0;
    const av::sample::SampleScene scene(portrait ? 720 : 1280, portrait ? 1280 : 720, seed);
    cv::Mat frame;
    EXPECT_FALSE(scene.render(DocumentKind::none, 0, frame));
    auto request = documentRequest();
    ASSERT_FALSE(performOn(pixelBufferOf(frame), request));
    ASSERT_TRUE(request->results());
    EXPECT_TRUE(request->results()->empty()) << "scene " << seed;
  }
}

// Four bands (a table's slats, a cable) crossing like a grid leave a box between them whose
// sides run on past its corners: lines crossing, not a document's corners.
TEST(DetectRectangles, LinesCrossingAtTheCornersAreNoOutline) {
  cv::Mat image(600, 1000, CV_8UC3, cv::Scalar(60, 110, 150));
  const cv::Scalar band(210, 200, 190);
  cv::rectangle(image, cv::Rect(0, 140, 1000, 12), band, cv::FILLED);
  cv::rectangle(image, cv::Rect(0, 420, 1000, 12), band, cv::FILLED);
  cv::rectangle(image, cv::Rect(260, 0, 12, 600), band, cv::FILLED);
  cv::rectangle(image, cv::Rect(700, 0, 12, 600), band, cv::FILLED);
  auto request = documentRequest();
  ASSERT_FALSE(performOn(pixelBufferOf(image), request));
  EXPECT_TRUE(request->results()->empty());
}

// Two pale cards on a dark table.
cv::Mat twoCards() {
  cv::Mat image(600, 1000, CV_8UC3, cv::Scalar(40, 50, 60));
  cv::rectangle(image, cv::Rect(60, 120, 400, 260), cv::Scalar(230, 230, 230), cv::FILLED);
  cv::rectangle(image, cv::Rect(540, 160, 380, 240), cv::Scalar(200, 220, 240), cv::FILLED);
  return image;
}

TEST(DetectRectangles, MaximumObservationsAndMinimumSizeTakeEffect) {
  const auto buffer = pixelBufferOf(twoCards());
  struct Case {
    int maximumObservations;
    float minimumSize;
    std::size_t expected;
  };
  for (const Case& c : {Case{1, 0.2f, 1}, Case{0, 0.2f, 2}, Case{5, 0.2f, 2}, Case{0, 0.7f, 0}}) {
    auto request = std::make_shared<DetectRectanglesRequest>();
    request->maximumObservations = c.maximumObservations;
    request->minimumSize = c.minimumSize;
    ASSERT_FALSE(performOn(buffer, request));
    EXPECT_EQ(request->results()->size(), c.expected)
        << c.maximumObservations << " / " << c.minimumSize;
  }
}

TEST(DetectRectangles, AspectRatioLimitsAreShortOverLongAndAMaximumAboveOneIsNoLimit) {
  const auto buffer = pixelBufferOf(twoCards());
  auto wide = std::make_shared<DetectRectanglesRequest>();
  wide->maximumObservations = 0;
  wide->maximumAspectRatio = 1.6f;
  wide->minimumAspectRatio = 0.0f;
  ASSERT_FALSE(performOn(buffer, wide));
  EXPECT_EQ(wide->results()->size(), 2u);
  auto squareOnly = std::make_shared<DetectRectanglesRequest>();
  squareOnly->minimumAspectRatio = 0.9f;
  ASSERT_FALSE(performOn(buffer, squareOnly));
  EXPECT_TRUE(squareOnly->results()->empty());
}

// A table top that is not flat colour: blotches and grain around `level`.
cv::Mat surfaceAround(double level, std::uint64_t seed) {
  cv::Mat noise(90, 160, CV_32FC3);
  cv::RNG rng(seed);
  rng.fill(noise, cv::RNG::NORMAL, 0, 1);
  cv::GaussianBlur(noise, noise, cv::Size(), 3);
  cv::Mat surface;
  noise.convertTo(surface, CV_8UC3, 40, level);
  return surface;
}

// A card lying turned and tilted a little, big enough to pass the screen's minimum size.
Corners cardPlacement(cv::Size frame) {
  const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  return {cv::Point2f(0.22f * w, 0.2f * h), cv::Point2f(0.79f * w, 0.25f * h),
          cv::Point2f(0.76f * w, 0.84f * h), cv::Point2f(0.2f * w, 0.78f * h)};
}

struct FieldCase {
  const char* name;
  av::sample::CardDesign card;
  double surfaceLevel;
  av::sample::Distortions distortions;
  std::optional<Corners> corners = std::nullopt;  // in a 960 × 540 frame; else cardPlacement
};

av::sample::CardDesign banded(cv::Scalar body, cv::Scalar band) {
  av::sample::CardDesign card;
  card.body = body;
  card.ink = band;
  card.blocks.push_back({cv::Rect2f(0, 0, 1, 0.24f), band});
  card.photo = cv::Rect2f(0.05f, 0.34f, 0.26f, 0.5f);
  return card;
}

av::sample::CardDesign plain(cv::Scalar body) {
  av::sample::CardDesign card;
  card.body = body;
  card.ink = cv::Scalar(90, 90, 90);
  return card;
}

// A card of nearly the surface's shade with a colour block that contrasts with both.
av::sample::CardDesign withBlock(cv::Scalar body, cv::Rect2f where, cv::Scalar colour) {
  av::sample::CardDesign card = plain(body);
  card.blocks.push_back({where, colour});
  return card;
}

class OnFieldFrames : public testing::TestWithParam<FieldCase> {};

// The outline must be the card's outer edge (its straight sides extended to the corners), not
// the inner edge of a header band, a band or photo alone, or corners cut by the rounding.
TEST_P(OnFieldFrames, FindsTheCardsOuterEdge) {
  const cv::Size size(960, 540);
  av::sample::FieldShot shot;
  shot.surface = surfaceAround(GetParam().surfaceLevel, 5);
  shot.card = GetParam().card;
  shot.corners = GetParam().corners.value_or(cardPlacement(size));
  shot.distortions = GetParam().distortions;
  cv::Mat frame;
  const auto truth = av::sample::renderShot(shot, size, frame);
  ASSERT_TRUE(truth);
  auto request = documentRequest();
  ASSERT_FALSE(performOn(pixelBufferOf(frame), request));
  ASSERT_EQ(request->results()->size(), 1u) << GetParam().name;
  const auto found = inPixels(*request->results()->front()->as<RectangleObservation>(), 960, 540);
  EXPECT_GE(overlap(found, *truth), 0.97) << GetParam().name;
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_LT(cv::norm(found[k] - (*truth)[k]), 4.0) << GetParam().name << " corner " << k;
}

const av::sample::Distortions kCameraLike{.defocus = 1.2f, .noise = 3, .jpegQuality = 80};
const av::sample::Distortions kHarshLight{
    .glare = 90, .shadow = 0.3f, .defocus = 1.5f, .noise = 5, .jpegQuality = 70};

INSTANTIATE_TEST_SUITE_P(
    DetectRectangles, OnFieldFrames,
    testing::Values(
        // Bands that contrast with the card's body, on a table of the body's own shade.
        FieldCase{"dark card, white band", banded({90, 40, 20}, {245, 245, 245}), 70, kCameraLike},
        FieldCase{"light card, dark band", banded({236, 226, 214}, {60, 30, 20}), 200, kCameraLike},
        // Low contrast: about 20 levels between card and table.
        FieldCase{"light on light", plain({222, 224, 226}), 200, kCameraLike},
        FieldCase{"dark on dark", plain({48, 46, 44}), 28, kCameraLike},
        // Rounded corners (the ID-1 radius) on a large card under a glare spot and a shadow.
        FieldCase{"rounded, glare and shadow",
                  banded({214, 232, 236}, {120, 60, 20}),
                  110,
                  {.glare = 90, .shadow = 0.35f, .defocus = 1, .noise = 3, .jpegQuality = 75}},
        // A body of nearly the surface's shade under a band that contrasts with both: the band
        // has edges, the body hardly any.
        FieldCase{"faint body under a dark band", banded({226, 228, 230}, {70, 40, 20}), 218,
                  kCameraLike},
        FieldCase{"faint body under a dark band, glare and shadow",
                  banded({226, 228, 230}, {70, 40, 20}), 210, kHarshLight},
        FieldCase{"dark body under a white band", banded({50, 45, 40}, {240, 240, 240}), 30,
                  kHarshLight},
        // Pale on pale and badly out of focus: no edge in the frame is strong.
        FieldCase{"pale card, defocused",
                  plain({222, 224, 226}),
                  204,
                  {.defocus = 3, .noise = 5, .jpegQuality = 70}},
        // A body 14 levels off the table's shade under a colour block over one corner: the
        // block alone stands out, and is no document.
        FieldCase{"colour block on a faint card",
                  withBlock({222, 224, 226}, cv::Rect2f(0, 0.45f, 0.5f, 0.55f), {70, 40, 20}), 208,
                  kCameraLike},
        // Seen from low down: the card's left and right sides lean 24° towards each other.
        FieldCase{"steep slant", banded({214, 232, 236}, {120, 60, 20}), 90, kCameraLike,
                  Corners{cv::Point2f(290, 110), cv::Point2f(670, 110), cv::Point2f(740, 440),
                          cv::Point2f(220, 440)}}),
    [](const testing::TestParamInfo<FieldCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// A part of one of the sample camera's surface photographs, turned and mirrored, and for
// light-on-light or dark-on-dark frames pressed into a light (tone > 0) or dark range.
struct SurfaceCut {
  const char* photograph;
  cv::Rect part;
  bool turned = false;
  bool mirrored = false;
  int tone = 0;
};

cv::Mat surfaceOf(const SurfaceCut& cut) {
  const cv::Mat& photograph = av::sample::surfacePhotograph(cut.photograph);
  if (photograph.empty())
    return {};
  cv::Mat surface = photograph(cut.part).clone();
  if (cut.turned)
    cv::rotate(surface, surface, cv::ROTATE_90_CLOCKWISE);
  if (cut.mirrored)
    cv::flip(surface, surface, 1);
  if (cut.tone > 0)
    surface.convertTo(surface, -1, 0.3, 170);
  else if (cut.tone < 0)
    surface.convertTo(surface, -1, 0.3, 12);
  return surface;
}

struct PhotographedCase {
  const char* name;
  SurfaceCut surface;
  av::sample::CardDesign card;
  cv::Size frame;
  Corners corners;
  av::sample::Distortions distortions;
};

av::sample::CardDesign designed(cv::Size2f size, cv::Scalar body, cv::Scalar ink,
                                std::vector<av::sample::CardDesign::Area> blocks) {
  av::sample::CardDesign card;
  card.size = size;
  card.cornerRadius = size.width > 100 ? 3.5f : 3.18f;
  card.body = body;
  card.ink = ink;
  card.blocks = std::move(blocks);
  card.photo = cv::Rect2f(0.05f, 0.32f, 0.26f, 0.5f);
  return card;
}

class OnPhotographedSurfaces : public testing::TestWithParam<PhotographedCase> {};

// Camera frames of the kinds the detector used to miss on real surfaces: only a piece of the
// card (its band, photo or a block) stood out, or an outline ran on into the surface. The card
// must be found to within a few pixels: where a block of the surface's shade hides a stretch of a
// side, that side may settle a little inside it.
TEST_P(OnPhotographedSurfaces, FindsTheDocument) {
  const PhotographedCase& c = GetParam();
  av::sample::FieldShot shot;
  shot.surface = surfaceOf(c.surface);
  ASSERT_FALSE(shot.surface.empty()) << "the surface photograph " << c.surface.photograph
                                     << " is missing (scripts/setup installs it)";
  shot.card = c.card;
  shot.corners = c.corners;
  shot.distortions = c.distortions;
  cv::Mat frame;
  const auto truth = av::sample::renderShot(shot, c.frame, frame);
  ASSERT_TRUE(truth);
  auto request = documentRequest();
  ASSERT_FALSE(performOn(pixelBufferOf(frame), request));
  ASSERT_EQ(request->results()->size(), 1u) << c.name;
  const auto found = inPixels(*request->results()->front()->as<RectangleObservation>(),
                              c.frame.width, c.frame.height);
  EXPECT_GE(overlap(found, *truth), 0.94) << c.name;
}

const cv::Size2f kPassport{125, 88};
const cv::Size2f kCard{85.6f, 54};

INSTANTIATE_TEST_SUITE_P(
    DetectRectangles, OnPhotographedSurfaces,
    testing::Values(
        // A pale passport page on marble under a glare spot: its band and photo stand out,
        // the page's edges hardly.
        PhotographedCase{"passport on marble under glare",
                         {"Stone/marble1.pat", cv::Rect(18, 29, 607, 607), true, true},
                         designed(kPassport, {214, 232, 236}, {40, 30, 25},
                                  {{cv::Rect2f(0, 0, 1, 0.28f), {40, 30, 120}},
                                   {cv::Rect2f(0, 0.78f, 1, 0.22f), {240, 246, 248}}}),
                         {540, 960},
                         {cv::Point2f(48, 281.8f), cv::Point2f(528.1f, 420.7f),
                          cv::Point2f(412.9f, 728.1f), cv::Point2f(10.8f, 611.7f)},
                         {.unevenLight = 0.13f,
                          .glare = 86,
                          .defocus = 0.67f,
                          .noise = 4.8f,
                          .jpegQuality = 79}},
        // Light on pale parquet under a shadow: the body's edges are faint, the band's
        // brighter than the wood.
        PhotographedCase{"light card on pale parquet",
                         {"Wood/parque1.pat", cv::Rect(14, 114, 504, 504), false, false, 1},
                         designed(kCard, {164, 173, 169}, {40, 30, 25},
                                  {{cv::Rect2f(0, 0, 1, 0.22f), {200, 215, 240}}}),
                         {540, 960},
                         {cv::Point2f(125.5f, 320.9f), cv::Point2f(380.2f, 328.3f),
                          cv::Point2f(361.4f, 747.6f), cv::Point2f(98.5f, 724)},
                         {.unevenLight = 0.29f,
                          .shadow = 0.21f,
                          .defocus = 0.72f,
                          .noise = 3.2f,
                          .jpegQuality = 81}},
        // A grey band on granite of nearly its shade: the outline stopped at the band's inner
        // edge.
        PhotographedCase{"band of the granite's shade",
                         {"Stone/granite1.pat", cv::Rect(57, 22, 434, 434)},
                         designed(kCard, {200, 215, 240}, {40, 30, 25},
                                  {{cv::Rect2f(0, 0, 1, 0.19f), {60, 60, 60}}}),
                         {540, 960},
                         {cv::Point2f(44, 351.3f), cv::Point2f(405.5f, 303.9f),
                          cv::Point2f(419, 529.6f), cv::Point2f(73.4f, 566.2f)},
                         {.unevenLight = 0.12f,
                          .defocus = 0.88f,
                          .motion = 1.6f,
                          .noise = 5.6f,
                          .jpegQuality = 58}},
        // Dark on a dark table among objects, a grey block over one corner.
        PhotographedCase{"dark card on a dark table",
                         {"stuff.jpg", cv::Rect(32, 77, 537, 403), true, true, -1},
                         designed(kCard, {67, 86, 89}, {220, 220, 220},
                                  {{cv::Rect2f(0, 0.38f, 0.52f, 0.62f), {60, 60, 60}}}),
                         {960, 540},
                         {cv::Point2f(284.1f, 166.6f), cv::Point2f(672.8f, 105.7f),
                          cv::Point2f(687.4f, 341.8f), cv::Point2f(345.8f, 389.1f)},
                         {.unevenLight = 0.1f, .defocus = 1.11f, .noise = 2.2f, .jpegQuality = 64}},
        // Light on fruit pressed pale: only its photo and a pale block stood out.
        PhotographedCase{"light card on fruit",
                         {"fruits.jpg", cv::Rect(39, 6, 294, 276), true, false, 1},
                         designed(kCard, {181, 173, 190}, {40, 30, 25},
                                  {{cv::Rect2f(0, 0.54f, 0.4f, 0.46f), {236, 226, 214}}}),
                         {960, 540},
                         {cv::Point2f(175.7f, 85.6f), cv::Point2f(711.2f, 124.8f),
                          cv::Point2f(620.6f, 415.2f), cv::Point2f(197.2f, 386.2f)},
                         {.unevenLight = 0.05f,
                          .glare = 43,
                          .defocus = 0.94f,
                          .motion = 2.8f,
                          .noise = 4.6f,
                          .jpegQuality = 55}}),
    [](const testing::TestParamInfo<PhotographedCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(ImageRequestHandler, BadImagesGiveAnErrorOrNothing) {
  // Tiny and flat images are valid and hold no rectangle.
  for (const auto& size : {cv::Size(1, 1), cv::Size(3, 200), cv::Size(4000, 3000)}) {
    auto request = documentRequest();
    ASSERT_FALSE(performOn(pixelBufferOf(cv::Mat(size, CV_8UC3, cv::Scalar::all(128))), request));
    EXPECT_TRUE(request->results() && request->results()->empty());
  }
  // A buffer in another pixel format fails, and the completion hears of it.
  std::optional<foundation::Error> reported;
  int completions = 0;
  auto request = std::make_shared<DetectRectanglesRequest>(
      [&](Request&, const std::optional<foundation::Error>& error) {
        ++completions;
        reported = error;
      });
  auto grey = av::PixelBuffer::make(64, 64, av::kCVPixelFormatType_OneComponent8);
  const auto error = ImageRequestHandler(grey).perform({request});
  ASSERT_TRUE(error);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(reported);
  EXPECT_FALSE(request->results());
  EXPECT_TRUE(ImageRequestHandler(std::shared_ptr<const av::PixelBuffer>()).perform({request}));
}

}  // namespace
}  // namespace platform::vision
