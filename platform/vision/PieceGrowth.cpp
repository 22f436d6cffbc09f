#include "platform/vision/PieceGrowth.h"

#include <algorithm>
#include <cmath>

#include "platform/vision/DocumentShape.h"
#include "platform/vision/PlaneGeometry.h"
#include "platform/vision/RowProfile.h"

namespace platform::vision {

namespace {

// A side moves at most this many times the piece's extent across it (a card is about four times
// as wide as its photo), and only where this many of the row pieces step.
constexpr float kFarthest = 3;
constexpr int kLeastStepping = 5;
// Positions kept for each side, the most evenly stepping.
constexpr std::size_t kPositions = 4;
// A document grown from a piece is at least this many times its area.
constexpr float kLeastGrowth = 1.3f;

struct Position {
  float at;
  int stepping;
};

// How far from p along the unit vector d the frame goes on.
float roomTo(cv::Size size, cv::Point2f p, cv::Point2f d) {
  float room = 1e9f;
  if (d.x > 1e-6f)
    room = std::min(room, (static_cast<float>(size.width) - 1 - p.x) / d.x);
  if (d.x < -1e-6f)
    room = std::min(room, -p.x / d.x);
  if (d.y > 1e-6f)
    room = std::min(room, (static_cast<float>(size.height) - 1 - p.y) / d.y);
  if (d.y < -1e-6f)
    room = std::min(room, -p.y / d.y);
  return std::max(0.0f, room);
}

}  // namespace

std::vector<std::array<cv::Point2f, 4>> documentsAround(const cv::Mat& bgr,
                                                        const std::array<cv::Point2f, 4>& piece,
                                                        std::size_t most) {
  constexpr int kRows = RowProfile::kRows;
  thread_local RowProfile profile;
  const cv::Point2f middle = (piece[0] + piece[1] + piece[2] + piece[3]) * 0.25f;
  std::array<std::vector<Position>, 4> positions;
  std::array<cv::Point2f, 4> outwards;
  for (std::size_t k = 0; k < 4; ++k) {
    const cv::Point2f p = piece[k], q = piece[(k + 1) % 4];
    outwards[k] = -inwardNormal(p, q, middle);
    positions[k].push_back({0, RowProfile::kPieces});
    const float across = std::max(length(piece[(k + 2) % 4] - q), length(piece[(k + 3) % 4] - p));
    // Not past the frame's edge, where every row would be the same clamped pixels.
    const float room =
        std::min(roomTo(bgr.size(), p, outwards[k]), roomTo(bgr.size(), q, outwards[k]));
    const int farthest = static_cast<int>(std::min(kFarthest * across, room));
    if (farthest < 4 * kRows)
      continue;
    profile.take(bgr, p - outwards[k] * kRows, q - outwards[k] * kRows, outwards[k], outwards[k],
                 farthest + 2 * kRows);
    std::vector<Position> found;
    for (int s = kRows + 2; s <= farthest; ++s) {
      const int stepping = profile.stepping(s + kRows);
      if (stepping < kLeastStepping)
        continue;
      // One position for a run of stepping rows: the most evenly stepping, the outermost of
      // equals.
      if (!found.empty() && static_cast<float>(s) - found.back().at <= 2) {
        if (stepping >= found.back().stepping)
          found.back() = {static_cast<float>(s), stepping};
        continue;
      }
      found.push_back({static_cast<float>(s), stepping});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Position& a, const Position& b) { return a.stepping > b.stepping; });
    for (std::size_t i = 0; i < found.size() && i < kPositions; ++i)
      positions[k].push_back({found[i].at - 0.5f, found[i].stepping});
  }
  struct Grown {
    std::array<cv::Point2f, 4> corners;
    int stepping;
  };
  std::vector<Grown> grown;
  const float least = kLeastGrowth * areaOf(piece);
  const cv::Rect2f frame(0, 0, static_cast<float>(bgr.cols), static_cast<float>(bgr.rows));
  std::array<std::size_t, 4> pick{};
  for (pick[0] = 0; pick[0] < positions[0].size(); ++pick[0]) {
    for (pick[1] = 0; pick[1] < positions[1].size(); ++pick[1]) {
      for (pick[2] = 0; pick[2] < positions[2].size(); ++pick[2]) {
        for (pick[3] = 0; pick[3] < positions[3].size(); ++pick[3]) {
          // Side k moved out along its normal; corner k where sides k-1 and k meet.
          std::array<cv::Point2f, 4> c;
          bool meets = true;
          int stepping = 0;
          for (std::size_t k = 0; k < 4 && meets; ++k) {
            const std::size_t j = (k + 3) % 4;
            const cv::Point2f pk = piece[k] + outwards[k] * positions[k][pick[k]].at;
            const cv::Point2f pj = piece[j] + outwards[j] * positions[j][pick[j]].at;
            meets = intersect(pk, unit(piece[(k + 1) % 4] - piece[k]), pj,
                              unit(piece[k] - piece[j]), c[k]) &&
                    frame.contains(c[k]);
            stepping += positions[k][pick[k]].stepping;
          }
          if (meets && documentShaped(c) && areaOf(c) >= least)
            grown.push_back({c, stepping});
        }
      }
    }
  }
  std::stable_sort(grown.begin(), grown.end(),
                   [](const Grown& a, const Grown& b) { return a.stepping > b.stepping; });
  std::vector<std::array<cv::Point2f, 4>> outlines;
  for (std::size_t i = 0; i < grown.size() && outlines.size() < most; ++i)
    outlines.push_back(grown[i].corners);
  return outlines;
}

}  // namespace platform::vision
