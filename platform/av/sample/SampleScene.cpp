/*
 * Renders one fixed scene of a document lying on a surface: the constructor draws, from the scene
 * number, the document's four corners, the base light, the defocus and the noise level. viewOf
 * builds and caches, for the last requested kind, the lit, blurred and noisy surface and a
 * premultiplied BGRA picture of the lit, blurred document padded by a margin. render copies the
 * surface into the frame, shifts the corners by a small per-frame wobble, warps the padded
 * document onto them and blends it over the surface, holding a mutex because viewOf rewrites the
 * cached view.
 */
#include "platform/av/sample/SampleScene.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "platform/av/sample/FieldScene.h"
#include "platform/av/sample/SampleSurface.h"

namespace platform::av::sample {

namespace {

// Picks the corners: the long side 62–90% of the frame's short side, the breadth in the 856 : 540
// ratio, a turn of up to 8°, a centre within 42–58% of each axis, and each corner jittered by up
// to 3% of the length. On a 1080 × 1920 frame with 0.8, the card spans 864 × 545 pixels before
// turning.
Corners placeDocument(int w, int h, cv::RNG& rng) {
  const float shortSide = static_cast<float>(std::min(w, h));
  const float length = shortSide * static_cast<float>(rng.uniform(0.62, 0.9));
  const float breadth = length * 540.0f / 856.0f;
  const double turn = rng.uniform(-8.0, 8.0) * CV_PI / 180;
  const cv::Point2f centre(w * static_cast<float>(rng.uniform(0.42, 0.58)),
                           h * static_cast<float>(rng.uniform(0.42, 0.58)));
  const std::array<cv::Point2f, 4> local{
      cv::Point2f(-length / 2, -breadth / 2), cv::Point2f(length / 2, -breadth / 2),
      cv::Point2f(length / 2, breadth / 2), cv::Point2f(-length / 2, breadth / 2)};
  Corners corners;
  const float jitter = length * 0.03f;
  for (std::size_t i = 0; i < 4; ++i) {
    const cv::Point2f p = local[i];
    corners[i] = centre +
                 cv::Point2f(static_cast<float>(p.x * std::cos(turn) - p.y * std::sin(turn)),
                             static_cast<float>(p.x * std::sin(turn) + p.y * std::cos(turn))) +
                 cv::Point2f(static_cast<float>(rng.uniform(-jitter, jitter)),
                             static_cast<float>(rng.uniform(-jitter, jitter)));
    // Keeps each corner at least 4 pixels inside the frame.
    corners[i].x = std::clamp(corners[i].x, 4.0f, w - 5.0f);
    corners[i].y = std::clamp(corners[i].y, 4.0f, h - 5.0f);
  }
  return corners;
}

// The perspective that takes a picture of `size`, offset by `margin` pixels, onto `corners`.
cv::Matx33d placing(cv::Size size, int margin, const Corners& corners) {
  // The flat rectangle is shifted by the margin, so a picture padded by `margin` on each side has
  // its content, not its padding, land on the corners; the padding maps outside them.
  const float m = static_cast<float>(margin);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const std::array<cv::Point2f, 4> flat{cv::Point2f(m, m), cv::Point2f(m + w, m),
                                        cv::Point2f(m + w, m + h), cv::Point2f(m, m + h)};
  return cv::getPerspectiveTransform(flat.data(), corners.data());
}

// An ID-1 card (85.6 × 54 mm, corners rounded by 3.18 mm) or a passport page (125 × 88 mm).
CardDesign outlineOf(DocumentKind kind) {
  CardDesign outline;
  if (kind == DocumentKind::passport) {
    outline.size = {125.0f, 88.0f};
    outline.cornerRadius = 3.5f;
  }
  return outline;
}

// The document's cover: 255 inside its rounded outline, 0 outside.
cv::Mat coverOf(DocumentKind kind, cv::Size size) {
  const CardDesign outline = outlineOf(kind);
  cv::Mat print, cover;
  // Pixels per millimetre come from the width (856 / 85.6 = 10 for the card, 1000 / 125 = 8 for
  // the page); the resize covers any rounding in the height.
  drawCard(outline, static_cast<float>(size.width) / outline.size.width, print, cover);
  if (cover.size() != size)
    cv::resize(cover, cover, size, 0, 0, cv::INTER_LINEAR);
  return cover;
}

// Noise of `sigma` levels on every row of `image` (8-bit, 3 or 4 channels; a fourth, the
// cover, scales the noise and bounds the colours of premultiplied pixels).
void addNoise(cv::Mat& image, float sigma, cv::RNG& rng) {
  // Noise is drawn per row into a 3-channel 16-bit buffer. With a fourth channel it is scaled by
  // the cover and each colour clamped to [0, cover] so it stays a valid premultiplied value: at
  // cover 128 a draw of +10 adds 10·128/255 = 5. Fully transparent pixels are left alone.
  const int channels = image.channels();
  cv::Mat noise(1, image.cols, CV_16SC3);
  for (int y = 0; y < image.rows; ++y) {
    rng.fill(noise, cv::RNG::NORMAL, 0, sigma);
    std::uint8_t* out = image.ptr<std::uint8_t>(y);
    const std::int16_t* n = noise.ptr<std::int16_t>();
    for (int x = 0; x < image.cols; ++x, out += channels, n += 3) {
      const int cover = channels == 4 ? out[3] : 255;
      if (cover == 0)
        continue;
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(std::clamp(out[c] + n[c] * cover / 255, 0, cover));
    }
  }
}

}  // namespace

SampleScene::SampleScene(int width, int height, std::uint64_t scene)
    : size_(std::max(1, width), std::max(1, height)), scene_(scene) {
  // Each random stream seeds from the scene number with its own constants, so one scene number
  // always gives the same placement, light and surface.
  cv::RNG rng(scene * 7919 + 17);
  placement_ = placeDocument(size_.width, size_.height, rng);
  light_ = SampleLight(rng, size_);
  defocus_ = static_cast<float>(rng.uniform(0.7, 1.6));
  noise_ = static_cast<float>(rng.uniform(2.0, 4.0));
}

const SampleScene::View& SampleScene::viewOf(DocumentKind kind) const {
  // Only one view is cached; alternating kinds rebuilds the surface and the document each time.
  if (view_.kind == kind)
    return view_;
  // Shadow and glare fall where this document's checked areas are not.
  view_ = View{kind, {}, {}, 0};
  // A copy, so the shadow and glare cast for one kind never pile up on the base light.
  SampleLight light = light_;
  cv::RNG lightRandom(scene_ * 104729 + static_cast<std::uint64_t>(kind) * 31 + 5);
  const cv::Mat& document = documentImage(kind);
  // With no document the card's size still goes to castOn, so a frame without a document gets the
  // light a card would.
  const cv::Size printed = document.empty() ? cv::Size(856, 540) : document.size();
  light.castOn(lightRandom, printed, placing(printed, 0, placement_), checkedAreas(kind));

  // This seed ignores the kind, so the surface beneath is the same for every kind and only its
  // light changes.
  cv::RNG surfaceRandom(scene_ * 7919 + 29);
  view_.surface.create(size_, CV_8UC3);
  drawSurface(scene_, surfaceRandom, view_.surface);
  for (int y = 0; y < size_.height; ++y) {
    cv::Vec3b* row = view_.surface.ptr<cv::Vec3b>(y);
    for (int x = 0; x < size_.width; ++x) {
      const float g = light.gain(cv::Point2f(static_cast<float>(x), static_cast<float>(y)));
      for (int c = 0; c < 3; ++c)
        row[x][c] = static_cast<std::uint8_t>(static_cast<float>(row[x][c]) * g + 0.5f);
    }
  }
  // Blur follows the lighting and noise follows the blur, so the noise is not smoothed away.
  cv::GaussianBlur(view_.surface, view_.surface, cv::Size(), defocus_);
  addNoise(view_.surface, noise_, surfaceRandom);
  if (!document.empty())
    drawDocument(kind, light, view_);
  return view_;
}

void SampleScene::drawDocument(DocumentKind kind, const SampleLight& light, View& view) const {
  const cv::Mat& document = documentImage(kind);
  const cv::Mat cover = coverOf(kind, document.size());
  // The defocus in the document's pixels.
  const float scale = static_cast<float>(cv::norm(placement_[1] - placement_[0])) /
                      static_cast<float>(document.cols);
  // Dividing the defocus by the frame-to-document scale blurs the flat picture so that, once
  // warped, it matches the surface's blur; a 864-pixel top edge over 856 columns gives a scale of
  // about 1.01. The margin of three sigmas plus two pixels leaves room for the blurred edge.
  const float sigma = defocus_ / std::max(0.1f, scale);
  view.margin = static_cast<int>(std::ceil(3 * sigma)) + 2;
  const cv::Matx33d toFrame = placing(document.size(), 0, placement_);
  cv::Mat& lit = view.document;
  lit = cv::Mat::zeros(document.rows + 2 * view.margin, document.cols + 2 * view.margin, CV_8UC4);
  for (int y = 0; y < document.rows; ++y) {
    const cv::Vec3b* in = document.ptr<cv::Vec3b>(y);
    const std::uint8_t* a = cover.ptr<std::uint8_t>(y);
    cv::Vec4b* out = lit.ptr<cv::Vec4b>(y + view.margin) + view.margin;
    for (int x = 0; x < document.cols; ++x) {
      if (a[x] == 0)
        continue;
      const cv::Point2f at(static_cast<float>(x), static_cast<float>(y));
      // Light comes from the pixel's frame position so it matches the surface across the card's
      // edge; glare is looked up in document pixels.
      const cv::Vec3d p = toFrame * cv::Vec3d(at.x, at.y, 1);
      const float g =
          light.gain(cv::Point2f(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2])));
      const float shine = light.glare(at);
      for (int c = 0; c < 3; ++c) {
        const float level = std::min(255.0f, static_cast<float>(in[x][c]) * g + shine);
        // Colours are capped at 255 and then premultiplied by the cover.
        out[x][c] = static_cast<std::uint8_t>(level * a[x] / 255 + 0.5f);
      }
      out[x][3] = a[x];
    }
  }
  // Blurring premultiplied BGRA softens colour and cover together, so the rounded outline fades
  // into transparency in step with its colour.
  cv::GaussianBlur(lit, lit, cv::Size(), sigma);
  // Seeded per scene and kind, so a view rebuilt later carries the same noise.
  cv::RNG noiseRandom(scene_ * 15485863 + static_cast<std::uint64_t>(kind));
  addNoise(lit, noise_, noiseRandom);
}

std::optional<Corners> SampleScene::render(DocumentKind kind, std::int64_t motion,
                                           cv::Mat& bgra) const {
  // viewOf rewrites the cached view, so the whole render holds the lock.
  std::lock_guard lock(mutex_);
  const View& view = viewOf(kind);
  cv::cvtColor(view.surface, bgra, cv::COLOR_BGR2BGRA);
  if (view.document.empty())
    return std::nullopt;
  // A wobble of a few pixels that never leaves the view.
  const double phase = static_cast<double>(motion) * 0.21 + static_cast<double>(scene_);
  const cv::Point2f shift(static_cast<float>(4 * std::sin(phase)),
                          static_cast<float>(3 * std::cos(phase * 1.3)));
  Corners moved;
  for (std::size_t i = 0; i < 4; ++i) {
    moved[i] = placement_[i] + shift;
    moved[i].x = std::clamp(moved[i].x, 0.0f, size_.width - 1.0f);
    moved[i].y = std::clamp(moved[i].y, 0.0f, size_.height - 1.0f);
  }
  // The picture's size without its padding, so the margin lands outside the moved corners.
  const cv::Size printed(view.document.cols - 2 * view.margin,
                         view.document.rows - 2 * view.margin);
  const cv::Matx33d toFrame = placing(printed, view.margin, moved);
  // Only the part of the frame the document and its blurred edge reach.
  std::vector<cv::Point2f> outline(4);
  const auto w = static_cast<float>(view.document.cols), h = static_cast<float>(view.document.rows);
  cv::perspectiveTransform(std::vector<cv::Point2f>{{0, 0}, {w, 0}, {w, h}, {0, h}}, outline,
                           cv::Mat(toFrame));
  // Bounding box of the warped padded picture, grown by 2 pixels and cut to the frame; only this
  // region is warped and blended.
  const cv::Rect reach =
      (cv::boundingRect(outline) + cv::Size(2, 2)) & cv::Rect(cv::Point(0, 0), size_);
  // No part of the document falls inside the frame, yet the corners are still reported.
  if (reach.empty())
    return moved;
  // Translates the warp so its output starts at the reach's top-left corner.
  const cv::Matx33d shifted = cv::Matx33d(1, 0, -reach.x, 0, 1, -reach.y, 0, 0, 1) * toFrame;
  cv::Mat seen;
  cv::warpPerspective(view.document, seen, cv::Mat(shifted), reach.size(), cv::INTER_LINEAR,
                      cv::BORDER_CONSTANT, cv::Scalar::all(0));
  for (int y = 0; y < reach.height; ++y) {
    const std::uint8_t* in = seen.ptr<std::uint8_t>(y);
    std::uint8_t* out = bgra.ptr<std::uint8_t>(reach.y + y) + 4 * reach.x;
    for (int x = 0; x < reach.width; ++x, in += 4, out += 4) {
      // Premultiplied "over": the frame's colour times (255 − cover) / 255, rounded, plus the
      // document's colour. At cover 128 with document 100 over surface 200: (200·127 + 127) / 255
      // = 100, giving 200.
      const int cover = in[3];
      if (cover == 0)
        continue;
      // Rounding in the blur can leave a colour a level above its cover.
      for (int c = 0; c < 3; ++c)
        out[c] =
            static_cast<std::uint8_t>(std::min(255, in[c] + (out[c] * (255 - cover) + 127) / 255));
    }
  }
  return moved;
}

}  // namespace platform::av::sample
