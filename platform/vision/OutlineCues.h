#pragma once

#include <array>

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

// The cues as numbers, in the order the score's weights take them.
constexpr std::size_t kCueCount = 15;
std::array<float, kCueCount> cueValues(const OutlineCues& cues);

// Log-odds that an outline with these cues is the document's: weights fitted on the tuning set
// of camera frames (see bench/README.md).
float documentScore(const OutlineCues& cues);

}  // namespace platform::vision
