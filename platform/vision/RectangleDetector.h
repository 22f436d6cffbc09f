#pragma once

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/vision/BoxShrink.h"
#include "platform/vision/ColourGradient.h"
#include "platform/vision/EdgeLineFinder.h"
#include "platform/vision/OutlineCues.h"

namespace platform::vision {

// A quadrilateral in pixels (origin top left): top left, top right, bottom right, bottom left.
struct Quadrilateral {
  std::array<cv::Point2f, 4> corners;
  float confidence = 0;
};

struct RectangleCriteria {
  float minimumAspectRatio = 0.5f;
  float maximumAspectRatio = 1.0f;
  float minimumSize = 0.2f;
  float quadratureTolerance = 30.0f;
  float minimumConfidence = 0.0f;
  int maximumObservations = 1;
};

// Finds quadrilaterals from straight edges on a copy shrunk by a whole factor to about 640
// pixels wide: the colour gradient, straight edge segments grown from it (they stop at
// corners), segments on one line joined; pairs of near-parallel lines crossed with other
// pairs. Each candidate is scored by how much of every side lies on an edge running along it
// with a change of colour across it, reaching both corners; outlines whose sides run on past
// two or more corners (lines crossing, not corners) are left out. On a frame whose edges are all
// faint every threshold is lowered. When no outline of a document's shape is found, three clear
// sides may be closed by a faint fourth that no line follows, and the same search is made again
// on a copy half as fine, where a faint edge stands out of a textured surface. Larger outlines
// rank first, discounted by their sides' missing stretches, so one that runs on past the document
// along a clutter line loses to the document, and by how far their shape is from a card's or a
// passport page's, so a header band alone loses to its card. Each winner's sides then move out to
// the outermost edge the sides beside them run on to (a card's edge, not the inner edge of its
// band), a header band found alone grows into its card, and the sides are fitted again on the
// full-size image. Its buffers are kept between calls, so one detector serves one thread (see
// forThisThread).
class RectangleDetector {
 public:
  static constexpr int kWorkingSide = 640;

  std::vector<Quadrilateral> detect(const cv::Mat& bgra, const RectangleCriteria& criteria);

  static RectangleDetector& forThisThread();

  // Called with every outline that is scored, in full-size pixels, and its cues: for fitting the
  // score's weights.
  using Observer = std::function<void(const std::array<cv::Point2f, 4>&, const OutlineCues&)>;
  void observe(Observer observer) { observer_ = std::move(observer); }

 private:
  struct Candidate {
    float rank;
    Quadrilateral quad;
  };

  struct Winner {
    float rank;  // the score
    Quadrilateral quad;
    std::array<cv::Point2f, 4> working;  // as found, in the working copy's pixels
    int factor;
  };

  // Finds outlines, from at most `mostLines` lines, on small_ (the frame shrunk by `factor`) and
  // adds the best `limit` to winners_.
  void findAt(int factor, std::size_t mostLines, const RectangleCriteria& criteria,
              std::size_t limit);
  // Scores the outline winner.quad (working pixels), found as winner.working with a rank `rank`
  // times the best of its look, and adds it to winners_ in full-size pixels.
  void addScored(Winner winner, float rank);
  void collectCandidates(std::size_t mostLines, const RectangleCriteria& criteria);
  // Adds the outline c (sides[k] from c[k] to c[k+1]) when it passes; `faintSide` is the one side
  // (or -1) that no line follows and that is held to a lower bar.
  bool consider(const std::array<cv::Point2f, 4>& c, const std::array<const EdgeLine*, 4>& sides,
                const RectangleCriteria& criteria, int faintSide);
  // The side evidence of the side from a to b, kept for the look.
  float evidenceOf(cv::Point2f a, cv::Point2f b);
  // Outlines of three clear sides closed by a fourth that no line follows.
  void closeOpenOutlines(const std::vector<EdgeLine>& lines, const RectangleCriteria& criteria);
  void closeAt(std::array<cv::Point2f, 4> c, const EdgeLine& a1, const EdgeLine& a2,
               const EdgeLine& b, const std::vector<EdgeLine>& lines,
               const RectangleCriteria& criteria);
  bool runsOn(const EdgeLine& line, cv::Point2f corner, cv::Point2f outwards) const;
  // Corners of the outline c (sides[k] from c[k] to c[k+1]) that are lines crossing.
  int crossings(const std::array<const EdgeLine*, 4>& sides,
                const std::array<cv::Point2f, 4>& c) const;
  bool runsOnPastOpenSide(const std::array<const EdgeLine*, 4>& sides,
                          const std::array<cv::Point2f, 4>& c, std::size_t open) const;

  BoxShrink shrink_;
  cv::Mat small_;  // BGR
  cv::Mat halved_;
  ColourGradient gradient_;
  float contrast_ = 1;  // thresholds are scaled by it
  EdgeLineFinder lineFinder_;
  std::vector<std::pair<int, int>> pairs_;
  std::vector<float> coverage_;  // of a line between a pair's lines, by pair and line
  struct SideHash {
    std::size_t operator()(const std::array<float, 4>& ends) const;
  };
  std::unordered_map<std::array<float, 4>, float, SideHash> sideShares_;  // by ends a, b
  std::vector<Candidate> candidates_;
  std::vector<Winner> winners_;
  Observer observer_;
};

}  // namespace platform::vision
