#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "platform/vision/ColourSums.h"

namespace platform::vision {

// Whether the mean colours of a and b differ by a step that stands out of their spread, or one
// is smooth and the other textured.
bool coloursDiffer(const ColourSums& a, const ColourSums& b);

// Rows parallel to a side, moved outwards from it a pixel at a time and taken in pieces along
// their length: where, and how evenly along the side, the colours step from row to row. A card's
// faint edge steps in every piece; print or texture the rows cross steps in some.
class RowProfile {
 public:
  static constexpr int kPieces = 6;
  // A step is judged between the means of this many rows either side of it.
  static constexpr int kRows = 3;

  // Rows from p + u·s to q + v·s (u and v unit), for s = 0 … farthest.
  void take(const cv::Mat& bgr, cv::Point2f p, cv::Point2f q, cv::Point2f u, cv::Point2f v,
            int farthest);
  // How many pieces step between the rows just short of s and those just past it; s from
  // kRows to farthest - kRows.
  int stepping(int s) const;
  int farthest() const { return farthest_; }

 private:
  const ColourSums& row(int s, int piece) const {
    return rows_[static_cast<std::size_t>(s * kPieces + piece)];
  }

  // Fills `along_` with the positions (0 … 1) of a row's samples, `per` to a piece.
  void placeSamples(int per);

  std::vector<ColourSums> rows_;
  int farthest_ = 0;
  std::vector<float> along_;
  int alongPer_ = 0;
  std::vector<int> offsets_;  // of a row's samples in the image's bytes
};

}  // namespace platform::vision
