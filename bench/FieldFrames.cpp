#include "bench/FieldFrames.h"

#include <array>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "platform/av/sample/FieldScene.h"
#include "platform/av/sample/SurfacePhotograph.h"

namespace bench {

namespace {

using platform::av::sample::CardDesign;
using platform::av::sample::Corners;
using platform::av::sample::Distortions;
using platform::av::sample::FieldShot;

// Surfaces: photographs of real things from Debian's opencv-doc package and tiles of
// photographed materials (wood, stone, cloth, leather, paper) from the gimp-data package; see
// README.md for their origin and licence. The two sets share none, and the sample camera uses
// only the tuning set's.
const std::vector<std::string>& surfacesOf(FieldSet set) {
  static const std::vector<std::string> tuning{
      "Wood/wood1.pat",     "Wood/wood2.pat",     "Wood/walnut.pat",
      "Wood/parque1.pat",   "Stone/marble1.pat",  "Stone/granite1.pat",
      "Stone/stone33.pat",  "Fabric/burlap.pat",  "Paper/crinklepaper.pat",
      "Animal/leather.pat", "Wood/corkboard.pat", "fruits.jpg",
      "sudoku.png",         "baboon.jpg",         "board.jpg",
      "stuff.jpg"};
  static const std::vector<std::string> holdOut{
      "Wood/wood3.pat",   "Wood/wood5.pat",    "Wood/pine.pat",     "Wood/parque2.pat",
      "Wood/parque3.pat", "Wood/burlwood.pat", "Stone/marble3.pat", "Stone/pink_marble.pat",
      "Stone/slate.pat",  "Stone/cracked.pat", "Stone/rock.pat",    "Paper/paper.pat",
      "box_in_scene.png", "text_defocus.jpg",  "smarties.png",      "rubberwhale1.png",
      "apple.jpg",        "orange.jpg"};
  return set == FieldSet::tuning ? tuning : holdOut;
}

// Missing photographs (a package not installed) leave a plain grey surface.
const cv::Mat& photograph(const std::string& name) {
  static const cv::Mat missing(480, 640, CV_8UC3, cv::Scalar(120, 120, 120));
  const cv::Mat& image = platform::av::sample::surfacePhotograph(name);
  return image.empty() ? missing : image;
}

double uniform(cv::RNG& rng, double from, double to) {
  return rng.uniform(from, to);
}
bool chance(cv::RNG& rng, double p) {
  return rng.uniform(0.0, 1.0) < p;
}

cv::Scalar pick(cv::RNG& rng, const std::vector<cv::Scalar>& colours) {
  return colours[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(colours.size())))];
}

double brightness(const cv::Scalar& c) {
  return 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2];
}

// A colour of the given brightness, tinted a little.
cv::Scalar toneOf(cv::RNG& rng, double level) {
  cv::Scalar c(level + uniform(rng, -12, 12), level + uniform(rng, -12, 12),
               level + uniform(rng, -12, 12));
  for (int i = 0; i < 3; ++i)
    c[i] = std::clamp(c[i], 0.0, 255.0);
  return c;
}

// A palette: light and dark body colours, the share of dark bodies, the inks on either, and
// the passport page's corner radius.
struct Palette {
  std::vector<cv::Scalar> light;
  std::vector<cv::Scalar> dark;
  double darkShare;
  cv::Scalar inkOnLight;
  cv::Scalar inkOnDark;
  float passportRadius;
};

// An ID-1 card or (three in ten) a passport page of the palette; `contrast` is a colour from the
// other side of the palette, for bands and blocks.
CardDesign cardOf(const Palette& palette, cv::RNG& rng, cv::Scalar& contrast) {
  CardDesign card;
  if (chance(rng, 0.3)) {
    card.size = {125.0f, 88.0f};
    card.cornerRadius = palette.passportRadius;
  }
  const bool darkBody = chance(rng, palette.darkShare);
  card.body = darkBody ? pick(rng, palette.dark) : pick(rng, palette.light);
  card.ink = darkBody ? palette.inkOnDark : palette.inkOnLight;
  contrast = darkBody ? pick(rng, palette.light) : pick(rng, palette.dark);
  return card;
}

bool isPassport(const CardDesign& card) {
  return card.size.width > 100;
}

// Cards of the tuning set: the photo on the left, and in turn a header band across the top, a
// colour block over the bottom left corner, or a stripe down the right side.
CardDesign tuningDesign(cv::RNG& rng) {
  static const Palette palette{
      {{236, 226, 214}, {214, 232, 236}, {220, 236, 222}, {245, 245, 245}, {200, 215, 240}},
      {{90, 40, 20}, {40, 30, 120}, {60, 60, 60}, {70, 90, 30}},
      0.35,
      {40, 30, 25},
      {235, 235, 235},
      3.5f};
  cv::Scalar contrast;
  CardDesign card = cardOf(palette, rng, contrast);
  const double layout = uniform(rng, 0, 1);
  if (layout < 0.5) {
    card.blocks.push_back(
        {cv::Rect2f(0, 0, 1, static_cast<float>(uniform(rng, 0.15, 0.28))), contrast});
  } else if (layout < 0.75) {
    const auto width = static_cast<float>(uniform(rng, 0.35, 0.55));
    const auto height = static_cast<float>(uniform(rng, 0.4, 0.65));
    card.blocks.push_back({cv::Rect2f(0, 1 - height, width, height), contrast});
  } else {
    const auto width = static_cast<float>(uniform(rng, 0.12, 0.22));
    card.blocks.push_back({cv::Rect2f(1 - width, 0, width, 1), contrast});
  }
  if (isPassport(card))
    card.blocks.push_back({cv::Rect2f(0, 0.78f, 1, 0.22f), cv::Scalar(240, 246, 248)});
  card.photo = cv::Rect2f(0.05f, 0.32f, 0.26f, 0.5f);
  return card;
}

// Cards of the held-out set: other colours, a colour block or a stripe down one side, bands at
// the bottom, the photo on the right, sometimes a printed frame line.
CardDesign holdOutDesign(cv::RNG& rng) {
  static const Palette palette{
      {{210, 200, 250}, {170, 220, 240}, {230, 230, 200}, {200, 200, 200}, {240, 220, 235}},
      {{20, 20, 20}, {100, 100, 20}, {120, 40, 90}, {30, 80, 150}},
      0.4,
      {20, 20, 60},
      {250, 240, 230},
      4.0f};
  cv::Scalar contrast;
  CardDesign card = cardOf(palette, rng, contrast);
  switch (rng.uniform(0, 3)) {
    case 0:
      card.blocks.push_back(
          {cv::Rect2f(0, static_cast<float>(uniform(rng, 0.72, 0.85)), 1, 0.3f), contrast});
      break;
    case 1:
      card.blocks.push_back(
          {cv::Rect2f(0, 0, static_cast<float>(uniform(rng, 0.1, 0.2)), 1), contrast});
      break;
    default:
      card.blocks.push_back({cv::Rect2f(0.55f, 0.0f, 0.45f, 0.6f), contrast});
      break;
  }
  if (isPassport(card))
    card.blocks.push_back({cv::Rect2f(0, 0.8f, 1, 0.2f), cv::Scalar(250, 250, 250)});
  card.photo = cv::Rect2f(0.68f, 0.25f, 0.25f, 0.5f);
  card.frameLine = chance(rng, 0.3);
  return card;
}

Distortions mixOf(FieldSet set, cv::RNG& rng) {
  const bool tuning = set == FieldSet::tuning;
  Distortions d;
  d.unevenLight = static_cast<float>(uniform(rng, 0, tuning ? 0.4 : 0.5));
  if (chance(rng, tuning ? 0.4 : 0.35))
    d.glare = static_cast<float>(uniform(rng, 40, tuning ? 120 : 150));
  if (chance(rng, tuning ? 0.35 : 0.4))
    d.shadow = static_cast<float>(uniform(rng, tuning ? 0.2 : 0.25, tuning ? 0.45 : 0.55));
  d.defocus = static_cast<float>(uniform(rng, 0, tuning ? 2.5 : 3.0));
  if (chance(rng, tuning ? 0.25 : 0.3))
    d.motion = static_cast<float>(uniform(rng, tuning ? 3 : 4, tuning ? 9 : 12));
  d.noise = static_cast<float>(uniform(rng, tuning ? 2 : 3, tuning ? 6 : 8));
  d.jpegQuality = rng.uniform(tuning ? 55 : 45, tuning ? 90 : 85);
  return d;
}

// A part of a photograph, turned and mirrored at random, and for light-on-light or
// dark-on-dark frames pressed into a light or dark range.
cv::Mat surfaceFor(FieldSet set, cv::RNG& rng, int tone) {
  const auto& names = surfacesOf(set);
  const cv::Mat& photo =
      photograph(names[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(names.size())))]);
  const double share = uniform(rng, 0.55, 1.0);
  const cv::Size part(static_cast<int>(photo.cols * share), static_cast<int>(photo.rows * share));
  const cv::Rect where(rng.uniform(0, photo.cols - part.width + 1),
                       rng.uniform(0, photo.rows - part.height + 1), part.width, part.height);
  cv::Mat surface = photo(where).clone();
  if (chance(rng, 0.5))
    cv::rotate(surface, surface, cv::ROTATE_90_CLOCKWISE);
  if (chance(rng, 0.5))
    cv::flip(surface, surface, 1);
  if (tone > 0)
    surface.convertTo(surface, -1, 0.3, 170);
  else if (tone < 0)
    surface.convertTo(surface, -1, 0.3, 12);
  return surface;
}

Corners placeCard(cv::RNG& rng, cv::Size frame, const cv::Size2f& card) {
  const float shortSide = static_cast<float>(std::min(frame.width, frame.height));
  const bool upright = frame.height > frame.width && chance(rng, 0.25);
  float length = shortSide * static_cast<float>(uniform(rng, 0.5, 0.9));
  if (upright)
    length = std::min(length * 1.4f, static_cast<float>(frame.height) * 0.85f);
  const float breadth = length * card.height / card.width;
  const double turn = (upright ? CV_PI / 2 : 0) + uniform(rng, -15, 15) * CV_PI / 180;
  const cv::Point2f centre(frame.width * static_cast<float>(uniform(rng, 0.4, 0.6)),
                           frame.height * static_cast<float>(uniform(rng, 0.4, 0.6)));
  const std::array<cv::Point2f, 4> local{
      cv::Point2f(-length / 2, -breadth / 2), cv::Point2f(length / 2, -breadth / 2),
      cv::Point2f(length / 2, breadth / 2), cv::Point2f(-length / 2, breadth / 2)};
  // A tilted camera: one pair of sides drawn together.
  const float tilt = static_cast<float>(uniform(rng, -0.12, 0.12));
  const float jitter = length * 0.02f;
  Corners corners;
  for (std::size_t i = 0; i < 4; ++i) {
    cv::Point2f p = local[i];
    p.x *= 1 + (p.y < 0 ? tilt : -tilt);
    const cv::Point2f turned(static_cast<float>(p.x * std::cos(turn) - p.y * std::sin(turn)),
                             static_cast<float>(p.x * std::sin(turn) + p.y * std::cos(turn)));
    corners[i] = centre + turned +
                 cv::Point2f(static_cast<float>(uniform(rng, -jitter, jitter)),
                             static_cast<float>(uniform(rng, -jitter, jitter)));
    corners[i].x = std::clamp(corners[i].x, 0.02f * frame.width, 0.98f * frame.width);
    corners[i].y = std::clamp(corners[i].y, 0.02f * frame.height, 0.98f * frame.height);
  }
  // Keep the order top left, top right, bottom right, bottom left on screen.
  if (upright)
    std::rotate(corners.begin(), corners.begin() + 3, corners.end());
  return corners;
}

}  // namespace

const char* nameOf(FieldSet set) {
  return set == FieldSet::tuning ? "tuning" : "hold-out";
}

std::optional<Corners> fieldFrame(FieldSet set, int index, cv::Mat& bgra) {
  const std::uint64_t seed =
      (set == FieldSet::tuning ? 10'000u : 50'000u) + static_cast<std::uint64_t>(index);
  cv::RNG rng(seed * 7919);
  const cv::Size size = index % 2 == 0 ? cv::Size(1080, 1920) : cv::Size(1920, 1080);
  const bool empty = index % 17 == 5 || index % 17 == 11 || index % 17 == 16;
  // One frame in five light on light, one in five dark on dark.
  const double toneDraw = uniform(rng, 0, 1);
  const int tone = toneDraw < 0.2 ? 1 : (toneDraw < 0.4 ? -1 : 0);
  FieldShot shot;
  shot.seed = seed;
  shot.surface = surfaceFor(set, rng, tone);
  if (!empty) {
    CardDesign card = set == FieldSet::tuning ? tuningDesign(rng) : holdOutDesign(rng);
    if (tone != 0) {
      const double around = brightness(cv::mean(shot.surface));
      const double step = uniform(rng, 14, 35);
      card.body = toneOf(
          rng,
          std::clamp(around + (tone > 0 ? step : -step) * (chance(rng, 0.5) ? 1 : -1), 5.0, 250.0));
      card.ink = tone > 0 ? cv::Scalar(40, 30, 25) : cv::Scalar(220, 220, 220);
    }
    shot.corners = placeCard(rng, size, card.size);
    shot.card = card;
  }
  shot.distortions = mixOf(set, rng);
  return platform::av::sample::renderShot(shot, size, bgra);
}

}  // namespace bench
