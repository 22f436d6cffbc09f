#pragma once

#include <array>
#include <vector>

#include <opencv2/core.hpp>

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

// Finds quadrilaterals from long straight edges: edges of every colour channel on a copy about
// 480 pixels wide, line segments on them merged into lines, pairs of near-parallel lines crossed
// with other pairs, each candidate scored by how much of its outline lies on edges; the winners'
// sides are then fitted again on the full-size image. Its buffers are kept between calls, so one
// detector serves one thread (see forThisThread).
class RectangleDetector {
 public:
  static constexpr int kWorkingSide = 480;

  std::vector<Quadrilateral> detect(const cv::Mat& bgra, const RectangleCriteria& criteria);

  static RectangleDetector& forThisThread();

 private:
  struct Line {
    cv::Point2f point;      // on the line
    cv::Point2f direction;  // unit, pointing right or down
    float support = 0;      // length of edge segments found on it
    float from = 0;         // extent of those segments along the direction, from `point`
    float to = 0;
    float at(cv::Point2f p) const { return (p - point).dot(direction); }
    // Share of the stretch between two points on the line that its segments span.
    float spanned(cv::Point2f a, cv::Point2f b) const;
  };

  void findLines(float minimumLength);
  void refine(const cv::Mat& bgra, float scale, Quadrilateral& quad) const;

  cv::Mat small_;
  cv::Mat bgr_;
  cv::Mat channel_[3];
  cv::Mat edges_;
  cv::Mat channelEdges_;
  cv::Mat hits_;
  std::vector<cv::Vec4i> segments_;
  std::vector<Line> lines_;
};

}  // namespace platform::vision
