#pragma once

#include <vector>

#include <opencv2/core/types.hpp>

namespace platform::vision {

// A straight line that edges lie on, with the stretches of it they cover.
struct EdgeLine {
  struct Stretch {
    float from;
    float to;
  };

  cv::Point2f point;               // on the line
  cv::Point2f direction;           // unit, pointing right or down
  std::vector<Stretch> stretches;  // positions along `direction` from `point`; sorted, disjoint
  float support = 0;               // their total length
  float strength = 0;              // their length times their mean gradient magnitude

  float at(cv::Point2f p) const { return (p - point).dot(direction); }
  float distanceTo(cv::Point2f p) const;
  // Share of the stretch between the positions of two points that edges cover.
  float covered(cv::Point2f a, cv::Point2f b) const;
};

}  // namespace platform::vision
