#pragma once

#include <array>
#include <cstdint>

#include <opencv2/core.hpp>

#include "platform/vision/ColourGradient.h"

namespace platform::vision {

// What the ranking of an outline weighs, once it has been moved onto its document's outer edges.
// Sides' values come sorted, weakest first, so that no side counts for more than another.
struct OutlineCues {
  float rank = 0;       // log of its rank as found over the best rank of the same look
  float area = 0;       // log of its share of the frame
  float likeness = 0;   // how near its shape is to a document's (1 within a document's range)
  float aspectOff = 0;  // how far short over long is from a card's
  // Share of each side on a pixel edge: the weakest, the next and the mean of the four.
  float weakestEdge = 0, secondEdge = 0, meanEdge = 0;
  // How consistently strips along each side step (capped): weakest, next, mean.
  float weakestStrip = 0, secondStrip = 0, meanStrip = 0;
  // The strips' mean steps in colour (capped): smallest and next.
  float smallestStep = 0, secondStep = 0;
  float texture = 0;  // the largest log ratio of texture across a side
  float stroke = 0;   // the largest share of a side that is a stroke's edge
  float growth = 0;   // log of its area over its area as found
};

// The cues of `moved` (corners clockwise, in pixels of the BGR image the gradient was taken of),
// which was found as `found` with a rank `rank` times the best of its look.
OutlineCues cuesOf(const ColourGradient& gradient, const cv::Mat& bgr, float threshold,
                   const std::array<cv::Point2f, 4>& found, const std::array<cv::Point2f, 4>& moved,
                   float rank);

// The cues as numbers, in the order the score's trees index them.
constexpr std::size_t kCueCount = 15;
std::array<float, kCueCount> cueValues(const OutlineCues& cues);

// One tree of the score: two levels of splits on the cues and four leaves. A cue below its
// split's threshold goes left.
struct ScoreTree {
  std::array<std::uint8_t, 3> cue;  // the root's, its left child's, its right child's
  std::array<float, 3> threshold;
  std::array<float, 4> leaf;  // left of left, right of left, left of right, right of right
  float value(const std::array<float, kCueCount>& cues) const {
    const bool right = cues[cue[0]] >= threshold[0];
    const std::size_t child = right ? 2 : 1;
    return leaf[(right ? 2 : 0) + (cues[cue[child]] >= threshold[child] ? 1 : 0)];
  }
};

// The trees of the score and its start, boosted on the tuning set of camera frames by
// bench/fit-rectangle-ranking (see bench/README.md).
extern const float kScoreStart;
extern const std::array<ScoreTree, 100> kScoreTrees;

// Log-odds that an outline with these cues is the document's.
float documentScore(const OutlineCues& cues);

}  // namespace platform::vision
