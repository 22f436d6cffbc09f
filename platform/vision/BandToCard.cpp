#include "platform/vision/BandToCard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vision/ColourSums.h"
#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

// Rows are averaged over this many rows either side of a step.
constexpr int kStepRows = 5;
// Least change of mean colour (summed over the channels) that counts as the card's edge.
constexpr float kLeastStep = 12;
// Beyond the edge the rows must be this close to the surface's colour, as a share of the step.
constexpr float kSurfaceLike = 0.5f;
// Rows leave out this share of the band's width at either end (rounded corners, the sides).
constexpr float kRowInset = 0.08f;

// Mean colour of the row from p to q, its ends left out.
cv::Vec3f rowColour(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q) {
  const int samples = std::max(4, static_cast<int>(length(q - p)));
  cv::Vec3f sum(0, 0, 0);
  for (int i = 0; i < samples; ++i) {
    const float t = kRowInset + (1 - 2 * kRowInset) * (static_cast<float>(i) + 0.5f) /
                                    static_cast<float>(samples);
    sum += colourAt(bgr, p + (q - p) * t);
  }
  return sum * (1.0f / static_cast<float>(samples));
}

struct Edge {
  int at = 0;
  float step = 0;
};

// The side from p to q moved outwards along u (at p) and v (at q): where the rows' colour steps
// to the surface's within [from, to].
Edge farEdge(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q, cv::Point2f u, cv::Point2f v,
             int from, int to) {
  std::vector<cv::Vec3f> rows;
  rows.reserve(static_cast<std::size_t>(to + kStepRows + 2));
  for (int s = 0; s <= to + kStepRows + 1; ++s) {
    const float d = static_cast<float>(s);
    rows.push_back(rowColour(bgr, p + u * d, q + v * d));
  }
  // The surface: just outside the band's sides, beside the band.
  const cv::Point2f outward = unit(q - p);
  cv::Vec3f surface(0, 0, 0);
  for (int s = 1; s <= kStepRows; ++s) {
    const float d = static_cast<float>(s);
    surface += colourAt(bgr, p + u * d - outward * 4) + colourAt(bgr, q + v * d + outward * 4);
  }
  surface *= 1.0f / (2 * kStepRows);
  Edge best;
  for (int s = std::max(from, kStepRows + 1); s <= to; ++s) {
    cv::Vec3f before(0, 0, 0), after(0, 0, 0);
    for (int k = 1; k <= kStepRows; ++k) {
      before += rows[static_cast<std::size_t>(s - k)];
      after += rows[static_cast<std::size_t>(s + k)];
    }
    before *= 1.0f / kStepRows;
    after *= 1.0f / kStepRows;
    const float step = colourDistance(before, after);
    // The outermost step from the card's colour to the surface's: steps inside the card (the
    // photo, lines of print) have card on both sides.
    if (step >= kLeastStep && colourDistance(after, surface) <= kSurfaceLike * step &&
        colourDistance(before, surface) >= kSurfaceLike * step) {
      best = {s, step};
    }
  }
  return best;
}

}  // namespace

bool growBandIntoCard(const cv::Mat& bgr, std::array<cv::Point2f, 4>& corners) {
  if (aspectOf(corners) >= kDocumentAspectFrom)
    return false;
  // The band's long sides: 0 and 2, or 1 and 3.
  const bool across = length(corners[1] - corners[0]) + length(corners[3] - corners[2]) >
                      length(corners[2] - corners[1]) + length(corners[0] - corners[3]);
  Edge best;
  std::size_t grown = 0;
  for (const std::size_t k :
       {across ? std::size_t{0} : std::size_t{1}, across ? std::size_t{2} : std::size_t{3}}) {
    const cv::Point2f p = corners[k], q = corners[(k + 1) % 4];
    const cv::Point2f u = unit(p - corners[(k + 3) % 4]), v = unit(q - corners[(k + 2) % 4]);
    const float side = length(q - p);
    const float band = (length(p - corners[(k + 3) % 4]) + length(q - corners[(k + 2) % 4])) / 2;
    // The card's far edge lies where the whole outline has a document's shape.
    const int from = static_cast<int>(side * kDocumentAspectFrom - band);
    const int to = static_cast<int>(side * kDocumentAspectTo - band);
    if (to <= from)
      continue;
    const Edge edge = farEdge(bgr, p, q, u, v, std::max(1, from), to);
    if (edge.step > best.step) {
      best = edge;
      grown = k;
    }
  }
  if (best.step <= 0)
    return false;
  const cv::Point2f u = unit(corners[grown] - corners[(grown + 3) % 4]);
  const cv::Point2f v = unit(corners[(grown + 1) % 4] - corners[(grown + 2) % 4]);
  const float d = static_cast<float>(best.at) - 0.5f;
  corners[grown] += u * d;
  corners[(grown + 1) % 4] += v * d;
  return true;
}

}  // namespace platform::vision
