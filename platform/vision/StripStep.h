#pragma once

#include <opencv2/core.hpp>

namespace platform::vision {

// How the colours step across a segment, from strips a few pixels either side of it taken in
// pieces along it. Averaging over the strips sees steps too faint for single pixels; texture,
// whose strips differ at random from piece to piece, gives steps that are not consistent.
struct StripStep {
  float step = 0;         // the pieces' mean change of colour, summed over the channels
  float consistency = 0;  // that change over its standard error across the pieces
  float texture = 0;      // mean log ratio of the strips' standard deviations (inside over outside)
  float textureConsistency = 0;
};

// The strips lie `nearest` … `farthest` pixels either side of the segment from `a` to `b`;
// `inwards` is the unit normal towards the side counted as inside.
StripStep stripStep(const cv::Mat& bgr, cv::Point2f a, cv::Point2f b, cv::Point2f inwards,
                    int nearest = 2, int farthest = 4);

// Whether a strip step is a side of a document: a change of mean colour that varies little from
// piece to piece, or one side smooth where the other is textured (a plain card on wood or stone
// of its own shade).
bool stepsAcross(const StripStep& step);

}  // namespace platform::vision
