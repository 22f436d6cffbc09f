/*
 * Synthesises camera frames of a document card lying on a surface. drawCard paints a flat card
 * with wavy background lines, coloured blocks, an optional photo, text and an optional border,
 * plus an 8-bit coverage mask with rounded corners. renderShot crops and scales the surface to the
 * frame, warps the card and mask onto the shot's four corners and blends them in. It then applies
 * lighting, glare, blur, noise and JPEG loss in float before converting to BGRA. Each RNG is
 * seeded from the shot or the card size, so equal inputs give equal frames. Working images are
 * reused per thread.
 */
#include "platform/av/sample/FieldScene.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace platform::av::sample {

namespace {

cv::Rect inPixels(const cv::Rect2f& share, cv::Size size) {
  // Shares are fractions of the image. Each edge is rounded on its own so that neighbouring shares
  // meet without gaps, e.g. x 0.1 and width 0.3 on 500 px gives 50 to 200. The intersection clips
  // shares that reach past the image, possibly to an empty rect.
  return cv::Rect(
             cv::Point(static_cast<int>(std::lround(share.x * size.width)),
                       static_cast<int>(std::lround(share.y * size.height))),
             cv::Point(static_cast<int>(std::lround((share.x + share.width) * size.width)),
                       static_cast<int>(std::lround((share.y + share.height) * size.height)))) &
         cv::Rect(cv::Point(0, 0), size);
}

void roundedCover(cv::Mat& cover, int radius) {
  // Two crossing rectangles fill everything but the four corner squares, and filled circles then
  // round those corners.
  cover.setTo(0);
  const int w = cover.cols, h = cover.rows;
  // Clamped so the rectangles never get a negative size, e.g. radius 200 on a 400x250 mask becomes
  // 125.
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  cv::rectangle(cover, cv::Rect(radius, 0, w - 2 * radius, h), cv::Scalar(255), cv::FILLED);
  cv::rectangle(cover, cv::Rect(0, radius, w, h - 2 * radius), cv::Scalar(255), cv::FILLED);
  if (radius == 0)
    return;
  // Centres are inset by the radius from the last pixel index, so each circle touches two edges.
  for (const cv::Point centre :
       {cv::Point(radius, radius), cv::Point(w - 1 - radius, radius),
        cv::Point(w - 1 - radius, h - 1 - radius), cv::Point(radius, h - 1 - radius)}) {
    cv::circle(cover, centre, radius, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
  }
}

// Print a card carries: lines of text in the ink's colour, thin background lines.
void printText(cv::Mat& card, const CardDesign& design, cv::Rect area, cv::RNG& rng) {
  static const char* const words[] = {"SURNAME",     "GIVEN NAMES", "DATE OF BIRTH", "01.02.1985",
                                      "NATIONALITY", "D1234567",    "EXPIRES 2031",  "ISSUED BY"};
  // Nothing is printed with no lines or no height, which also avoids dividing by zero.
  if (design.textLines <= 0 || area.height <= 0)
    return;
  const int step = area.height / design.textLines;
  // Each line gets an equal band with its baseline at three quarters down. The scale follows the
  // band with a floor of 0.3, e.g. a 60 px band gives scale 1.5 and thickness 3.
  const double scale = std::max(0.3, step / 40.0);
  for (int i = 0; i < design.textLines; ++i) {
    const cv::Point origin(area.x, area.y + step * i + step * 3 / 4);
    // Words come from the caller's RNG, so the text follows its seed.
    cv::putText(card, words[rng.uniform(0, 8)], origin, cv::FONT_HERSHEY_SIMPLEX, scale, design.ink,
                std::max(1, static_cast<int>(scale * 2)), cv::LINE_AA);
  }
}

// A light map: brightness falling by up to `depth` along a random direction.
void unevenLight(cv::Mat& light, float depth, cv::RNG& rng) {
  const double angle = rng.uniform(0.0, 2 * CV_PI);
  const float cx = static_cast<float>(std::cos(angle)), cy = static_cast<float>(std::sin(angle));
  const float span =
      std::abs(cx) * static_cast<float>(light.cols) + std::abs(cy) * static_cast<float>(light.rows);
  // start is the smallest projection of any image corner onto the direction and span is the range
  // of projections. t therefore runs from 0 at one corner to 1 at the opposite one, e.g. angle 0
  // gives t = x / cols.
  const float start = std::min(0.0f, cx * static_cast<float>(light.cols)) +
                      std::min(0.0f, cy * static_cast<float>(light.rows));
  for (int y = 0; y < light.rows; ++y) {
    float* row = light.ptr<float>(y);
    for (int x = 0; x < light.cols; ++x) {
      const float t = (cx * static_cast<float>(x) + cy * static_cast<float>(y) - start) / span;
      // Multiplies rather than overwrites, so later light effects combine with this one.
      row[x] *= 1 - depth * t;
    }
  }
}

// A soft shadow whose edge crosses the card near its centre.
void softShadow(cv::Mat& light, const Corners& card, float depth, cv::RNG& rng) {
  const cv::Point2f centre = (card[0] + card[1] + card[2] + card[3]) * 0.25f;
  const float side = static_cast<float>(cv::norm(card[1] - card[0]));
  // The edge passes within a quarter of the card's top-edge length horizontally and 0.15
  // vertically of the centre.
  const cv::Point2f through =
      centre + cv::Point2f(static_cast<float>(rng.uniform(-0.25, 0.25)) * side,
                           static_cast<float>(rng.uniform(-0.15, 0.15)) * side);
  const double angle = rng.uniform(0.0, 2 * CV_PI);
  const float nx = static_cast<float>(std::cos(angle)), ny = static_cast<float>(std::sin(angle));
  const float softness = std::max(2.0f, side * static_cast<float>(rng.uniform(0.02, 0.08)));
  for (int y = 0; y < light.rows; ++y) {
    float* row = light.ptr<float>(y);
    for (int x = 0; x < light.cols; ++x) {
      const float d =
          (static_cast<float>(x) - through.x) * nx + (static_cast<float>(y) - through.y) * ny;
      // A logistic of the signed distance from the edge: 0.5 on the line, nearing 1 on the
      // positive side. softness sets its width, at least 2 px.
      const float inside = 1 / (1 + std::exp(-d / softness));
      row[x] *= 1 - depth * inside;
    }
  }
}

void glareSpot(cv::Mat& frame, const Corners& card, float peak, cv::RNG& rng) {
  const auto weight = [&] { return static_cast<float>(rng.uniform(0.0, 1.0)); };
  // a places points along the top and bottom edges and b between them, so any point of the
  // quadrilateral can be chosen.
  const float a = weight(), b = weight();
  // Anywhere on the card, edges included.
  const cv::Point2f top = card[0] + (card[1] - card[0]) * a;
  const cv::Point2f bottom = card[3] + (card[2] - card[3]) * a;
  const cv::Point2f centre = top + (bottom - top) * b;
  const float side = static_cast<float>(cv::norm(card[1] - card[0]));
  const float sigma = side * static_cast<float>(rng.uniform(0.04, 0.12));
  const int reach = static_cast<int>(3 * sigma);
  // Work is limited to a box of three sigma around the centre, clipped to the frame.
  const cv::Rect box = cv::Rect(static_cast<int>(centre.x) - reach,
                                static_cast<int>(centre.y) - reach, 2 * reach, 2 * reach) &
                       cv::Rect(0, 0, frame.cols, frame.rows);
  for (int y = box.y; y < box.y + box.height; ++y) {
    cv::Vec3f* row = frame.ptr<cv::Vec3f>(y);
    for (int x = box.x; x < box.x + box.width; ++x) {
      const float dx = static_cast<float>(x) - centre.x, dy = static_cast<float>(y) - centre.y;
      const float add = peak * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
      // Added to a float frame, so values may exceed 255 until the final conversion saturates
      // them.
      row[x] += cv::Vec3f(add, add, add);
    }
  }
}

void motionBlur(cv::Mat& frame, float length, cv::RNG& rng) {
  // Forced odd and at least 3, so the kernel has a centre pixel, e.g. length 6.4 gives 7 and 2
  // gives 3.
  const int size = std::max(3, static_cast<int>(length) | 1);
  cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
  // Half a turn covers every direction because the line runs both ways from the centre.
  const double angle = rng.uniform(0.0, CV_PI);
  const cv::Point2d d(std::cos(angle) * (size / 2), std::sin(angle) * (size / 2));
  const cv::Point2d c(size / 2, size / 2);
  cv::line(kernel, c - d, c + d, cv::Scalar(1), 1, cv::LINE_AA);
  // Normalised to sum 1 so the blur keeps overall brightness.
  kernel /= cv::sum(kernel)[0];
  cv::filter2D(frame, frame, -1, kernel);
}

}  // namespace

const cv::Mat& samplePhotograph() {
  // Loaded once on first use. An unreadable file leaves an empty Mat, which drawCard checks before
  // resizing.
  static const cv::Mat face = cv::imread(KD_SAMPLE_FACE_PATH, cv::IMREAD_COLOR);
  return face;
}

void drawCard(const CardDesign& design, float pixelsPerMillimetre, cv::Mat& bgr, cv::Mat& cover) {
  // Each side is at least 8 px.
  const cv::Size size(
      std::max(8, static_cast<int>(std::lround(design.size.width * pixelsPerMillimetre))),
      std::max(8, static_cast<int>(std::lround(design.size.height * pixelsPerMillimetre))));
  bgr.create(size, CV_8UC3);
  bgr.setTo(design.body);
  // Seeded from the size, so cards drawn at the same size get the same words.
  cv::RNG rng(static_cast<std::uint64_t>(size.width) * 31 +
              static_cast<std::uint64_t>(size.height));
  // Background lines mix 92% body colour with 8% ink.
  const cv::Scalar faint = design.body * 0.92 + design.ink * 0.08;
  for (int k = 0; k < 10; ++k) {
    std::vector<cv::Point> curve;
    // Each of the 10 curves is sampled every 6 px. Successive curves sit 7% of the height lower
    // with a shifted phase.
    for (int x = 0; x <= size.width; x += 6) {
      curve.emplace_back(x,
                         static_cast<int>(size.height * (0.2 + k * 0.07) +
                                          size.height * 0.03 * std::sin(x * 9.0 / size.width + k)));
    }
    cv::polylines(bgr, curve, false, faint, 1, cv::LINE_AA);
  }
  for (const auto& block : design.blocks)
    cv::rectangle(bgr, inPixels(block.where, size), block.colour, cv::FILLED);
  float textFrom = 0.08f;
  if (design.photo) {
    const cv::Rect where = inPixels(*design.photo, size);
    if (!samplePhotograph().empty() && where.area() > 0)
      cv::resize(samplePhotograph(), bgr(where), where.size(), 0, 0, cv::INTER_AREA);
    // Text starts 4% right of the photo, or at 8% without one.
    textFrom = design.photo->x + design.photo->width + 0.04f;
  }
  // Text begins lower when there are blocks.
  const float top = design.blocks.empty() ? 0.1f : 0.3f;
  printText(bgr, design, inPixels(cv::Rect2f(textFrom, top, 0.9f - textFrom, 0.85f - top), size),
            rng);
  if (design.frameLine) {
    // The border is inset by 0.7 of the corner radius plus 2 px so that it stays inside the
    // rounded corners.
    const int inset = static_cast<int>(design.cornerRadius * pixelsPerMillimetre * 0.7f) + 2;
    cv::rectangle(bgr, cv::Rect(inset, inset, size.width - 2 * inset, size.height - 2 * inset),
                  design.ink, std::max(1, static_cast<int>(pixelsPerMillimetre * 0.3f)),
                  cv::LINE_AA);
  }
  cover.create(size, CV_8U);
  roundedCover(cover, static_cast<int>(std::lround(design.cornerRadius * pixelsPerMillimetre)));
}

std::optional<Corners> renderShot(const FieldShot& shot, cv::Size size, cv::Mat& bgra) {
  // Large buffers are slow to come by; each thread keeps its own between frames.
  struct Buffers {
    cv::Mat surface, frame, card, coverage, warpedCard, warpedCover, light, light3, noise, bgr;
  };
  // Each thread keeps its own buffers, so concurrent renders never share them.
  thread_local Buffers b;
  // Seeded from the shot's seed, so a shot renders the same frame every time.
  cv::RNG rng(shot.seed * 2654435761u + 7);
  // The middle of the surface, scaled to cover the frame.
  const double cover = std::max(static_cast<double>(size.width) / shot.surface.cols,
                                static_cast<double>(size.height) / shot.surface.rows);
  // cover is the scale at which the surface fills the frame on both axes, and part is the centred
  // surface region that scale maps onto the frame. E.g. a 2000x1500 surface and a 1280x720 frame
  // give cover 0.64 and part 2000x1125. The crop then starts 187 rows down and is shrunk with area
  // interpolation.
  const cv::Size part(std::min(shot.surface.cols, static_cast<int>(size.width / cover)),
                      std::min(shot.surface.rows, static_cast<int>(size.height / cover)));
  cv::resize(shot.surface(cv::Rect((shot.surface.cols - part.width) / 2,
                                   (shot.surface.rows - part.height) / 2, part.width, part.height)),
             b.surface, size, 0, 0, cover < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  // Float lets the later effects overshoot and accumulate before a single rounding.
  b.surface.convertTo(b.frame, CV_32FC3);
  cv::Mat& frame = b.frame;

  std::optional<Corners> corners;
  if (shot.card) {
    corners = shot.corners;
    const float longest = static_cast<float>(std::max(cv::norm(shot.corners[1] - shot.corners[0]),
                                                      cv::norm(shot.corners[2] - shot.corners[3])));
    // Card resolution follows the longer of the top and bottom edges in the frame, oversampled by
    // 1.25 and clamped to 2 to 14 px/mm. E.g. a 428 px edge on an 85.6 mm card gives 6.25.
    const float perMillimetre = std::clamp(longest / shot.card->size.width * 1.25f, 2.0f, 14.0f);
    drawCard(*shot.card, perMillimetre, b.card, b.coverage);
    const std::array<cv::Point2f, 4> flat{
        cv::Point2f(0, 0), cv::Point2f(static_cast<float>(b.card.cols), 0),
        cv::Point2f(static_cast<float>(b.card.cols), static_cast<float>(b.card.rows)),
        cv::Point2f(0, static_cast<float>(b.card.rows))};
    // Maps the card's corners, in the order top-left, top-right, bottom-right and bottom-left,
    // onto the shot's corners. The constant border leaves coverage 0 outside the card.
    const cv::Mat warp = cv::getPerspectiveTransform(flat.data(), shot.corners.data());
    cv::warpPerspective(b.card, b.warpedCard, warp, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::warpPerspective(b.coverage, b.warpedCover, warp, size, cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT);
    for (int y = 0; y < size.height; ++y) {
      cv::Vec3f* out = frame.ptr<cv::Vec3f>(y);
      const cv::Vec3b* in = b.warpedCard.ptr<cv::Vec3b>(y);
      const std::uint8_t* a = b.warpedCover.ptr<std::uint8_t>(y);
      for (int x = 0; x < size.width; ++x) {
        // Pixels with no coverage keep the surface, and partly covered pixels on the edges and
        // rounded corners blend by the mask.
        if (a[x] == 0)
          continue;
        const float t = a[x] / 255.0f;
        out[x] = out[x] * (1 - t) + cv::Vec3f(in[x][0], in[x][1], in[x][2]) * t;
      }
    }
  }

  const Distortions& d = shot.distortions;
  // The light map is built only when needed, and the shadow needs the card's corners.
  if (d.unevenLight > 0 || (corners && d.shadow > 0)) {
    b.light.create(size, CV_32F);
    b.light.setTo(1);
    if (d.unevenLight > 0)
      unevenLight(b.light, d.unevenLight, rng);
    if (corners && d.shadow > 0)
      softShadow(b.light, *corners, d.shadow, rng);
    // Expanded to three channels so the per-element multiply matches the frame.
    cv::cvtColor(b.light, b.light3, cv::COLOR_GRAY2BGR);
    cv::multiply(frame, b.light3, frame);
  }
  if (corners && d.glare > 0)
    glareSpot(frame, *corners, d.glare, rng);
  if (d.defocus > 0)
    cv::GaussianBlur(frame, frame, cv::Size(), d.defocus);
  // Motion lengths of 1 or less are skipped.
  if (d.motion > 1)
    motionBlur(frame, d.motion, rng);
  if (d.noise > 0) {
    b.noise.create(size, CV_32FC3);
    // Zero-mean Gaussian noise with standard deviation d.noise, in 0 to 255 units.
    rng.fill(b.noise, cv::RNG::NORMAL, 0, d.noise);
    frame += b.noise;
  }
  cv::Mat& bgr = b.bgr;
  // The conversion saturates to 0 to 255, clipping any glare or noise overshoot.
  frame.convertTo(bgr, CV_8UC3);
  if (d.jpegQuality > 0) {
    std::vector<std::uint8_t> jpeg;
    // An encode and decode round trip adds compression artefacts, and a quality of 0 or below
    // skips it.
    cv::imencode(".jpg", bgr, jpeg, {cv::IMWRITE_JPEG_QUALITY, d.jpegQuality});
    cv::imdecode(jpeg, cv::IMREAD_COLOR, &bgr);
  }
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  // The corners are returned unchanged from the shot, and are absent when it has no card.
  return corners;
}

}  // namespace platform::av::sample
