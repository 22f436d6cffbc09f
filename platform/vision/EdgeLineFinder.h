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
  // A pixel's index in the gradient's rows and its place, kept together so that the place needs
  // no division.
  struct Pixel {
    int index;
    int x;
    int y;
    cv::Point2f point() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  };

  void growSegments(const ColourGradient& gradient, const Settings& settings);
  // Fills `region_` from `seed` with free pixels whose gradients point the region's way.
  void grow(const ColourGradient& gradient, Pixel seed);
  void addSegment(const ColourGradient& gradient, const Settings& settings);
  // Principal axis of the first `count` pixels.
  static Axis axisOf(const std::vector<Pixel>& pixels, std::size_t count);
  void joinSegments(const Settings& settings);
  // The first line that both ends of `s` lie close to, or the count of lines when none.
  std::size_t lineNear(const Segment& s) const;

  cv::Mat taken_;
  // The unit gradient at each pixel that may be grown (others are left unset): growing then reads
  // one place a neighbour and divides nothing.
  std::vector<cv::Point2f> units_;
  std::vector<int> strong_;  // the pixels that may be grown, row by row
  std::vector<int> bins_;    // the magnitude bin of each of them
  std::vector<int> strongestFirst_;
  std::vector<int> binCounts_;
  std::vector<Pixel> region_;
  std::vector<Pixel> straight_;
  std::vector<float> positions_;
  std::vector<Segment> segments_;
  std::vector<EdgeLine> lines_;
  // Each line's point and direction, an array for each coordinate padded to whole blocks: the
  // search for a segment's line runs on vectors.
  struct Places {
    static constexpr std::size_t kBlock = 32;
    std::vector<float> x, y, dx, dy;
    void clear();
    void set(std::size_t i, const EdgeLine& line);
  };
  Places places_;
  std::vector<LineFit> fits_;
  std::vector<std::size_t> owners_;  // the line of each segment
};

}  // namespace platform::vision
