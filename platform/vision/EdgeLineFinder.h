#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/vision/ColourGradient.h"
#include "platform/vision/EdgeLine.h"

namespace platform::vision {

// Straight edges of a gradient image. Pixels whose gradient is strong enough and peaks across
// the edge are grown, strongest first, into regions whose gradients all point the same way; a
// region ends where the edge bends (so segments stop at corners) or its contrast turns over. Long
// thin regions become segments, and segments on one line join into an `EdgeLine`. Buffers are kept
// between calls.
class EdgeLineFinder {
 public:
  struct Settings {
    float threshold = 40;       // least gradient magnitude of an edge pixel
    float shortestSegment = 5;  // in pixels
    float leastSupport = 16;    // total length of a line's segments
    std::size_t mostLines = 48;
  };
  // Lines are kept strongest first, at most this many in each of kDirections bands of direction,
  // so that long texture running one way (wood grain, print) does not crowd out the other sides.
  static constexpr int kDirections = 12;

  // Lines with the greatest strength (length times contrast) first.
  const std::vector<EdgeLine>& find(const ColourGradient& gradient, const Settings& settings);

 private:
  struct Segment {
    cv::Point2f a;
    cv::Point2f b;
    float length;
    float strength;  // its length times the mean gradient magnitude of its pixels
  };

  // Least squares over weighted points.
  struct LineFit {
    double w = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    void add(cv::Point2f p, float weight);
    void place(EdgeLine& line) const;
  };
  struct Axis {
    cv::Point2f centre;
    cv::Point2f direction;
    float across = 0;  // standard deviation of the pixels across the axis
  };

  void growSegments(const ColourGradient& gradient, const Settings& settings);
  // Fills `region_` from `seed` with free pixels whose gradients point the region's way.
  void grow(const ColourGradient& gradient, int seed);
  void addSegment(const ColourGradient& gradient, const Settings& settings);
  // Principal axis of the first `count` pixels (indices into rows `w` wide).
  static Axis axisOf(const std::vector<int>& pixels, std::size_t count, int w);
  void joinSegments(const Settings& settings);

  cv::Mat taken_;
  std::vector<int> strongestFirst_;
  std::vector<int> binCounts_;
  std::vector<int> region_;
  std::vector<int> straight_;
  std::vector<float> positions_;
  std::vector<Segment> segments_;
  std::vector<EdgeLine> lines_;
  std::vector<LineFit> fits_;
  std::vector<std::size_t> owners_;  // the line of each segment
};

}  // namespace platform::vision
