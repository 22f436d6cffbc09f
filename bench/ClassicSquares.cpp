/*
 * Finds the largest near-rectangular convex quadrilateral in a BGRA frame by running Canny and
 * three binary thresholds over each blurred colour channel and keeping contours that simplify to
 * four corners.
 */
#include "bench/ClassicSquares.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace bench {

namespace {

// Cosine of the angle at `corner`: 0 for a right angle, and the 1e-10 keeps the division defined
// when a side has zero length.
double cosineAt(cv::Point a, cv::Point corner, cv::Point b) {
  const double dx1 = a.x - corner.x, dy1 = a.y - corner.y;
  const double dx2 = b.x - corner.x, dy2 = b.y - corner.y;
  return (dx1 * dx2 + dy1 * dy2) /
         std::sqrt((dx1 * dx1 + dy1 * dy1) * (dx2 * dx2 + dy2 * dy2) + 1e-10);
}

// A threshold level that leaves the frame's edge white gives a contour round the whole frame,
// which is the largest square of all and no document.
bool touchesBorder(const std::vector<cv::Point>& quad, cv::Size size) {
  constexpr int kMargin = 3;
  for (const cv::Point& p : quad) {
    if (p.x < kMargin || p.y < kMargin || p.x >= size.width - kMargin ||
        p.y >= size.height - kMargin) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<platform::av::sample::Corners> classicSquare(const cv::Mat& bgra) {
  static constexpr int kLevels = 4;
  cv::Mat bgr, blurred, channel, grey;
  cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
  cv::medianBlur(bgr, blurred, 5);
  // Quadrilaterals under 5 % of the frame are dropped, e.g. anything below 103,680 px² in a 1080 ×
  // 1920 frame.
  const double minimumArea = 0.05 * bgra.cols * bgra.rows;
  double bestArea = 0;
  std::vector<cv::Point> best;
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Point> approx;
  for (int c = 0; c < 3; ++c) {
    cv::extractChannel(blurred, channel, c);
    for (int level = 0; level < kLevels; ++level) {
      if (level == 0) {
        cv::Canny(channel, grey, 10, 50);
        cv::dilate(grey, grey, cv::Mat());
      } else {
        // Levels 1 to 3 threshold at 102, 153 and 204.
        cv::threshold(channel, grey, (level + 1) * 255.0 / (kLevels + 1), 255, cv::THRESH_BINARY);
      }
      cv::findContours(grey, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
      for (const auto& contour : contours) {
        cv::approxPolyDP(contour, approx, cv::arcLength(contour, true) * 0.02, true);
        const double area = std::abs(cv::contourArea(approx));
        if (approx.size() != 4 || area < minimumArea || !cv::isContourConvex(approx) ||
            touchesBorder(approx, bgra.size())) {
          continue;
        }
        double maxCosine = 0;
        // j = 2, 3, 4 measures the angles at approx[1], approx[2] and approx[3].
        for (int j = 2; j < 5; ++j) {
          maxCosine =
              std::max(maxCosine, std::abs(cosineAt(approx[j % 4], approx[j - 1], approx[j - 2])));
        }
        // A cosine under 0.3 keeps each measured angle between about 72.5° and 107.5°; on equal
        // area the earlier find stays.
        if (maxCosine < 0.3 && area > bestArea) {
          bestArea = area;
          best = approx;
        }
      }
    }
  }
  if (best.empty())
    return std::nullopt;
  platform::av::sample::Corners corners;
  // The corners keep approxPolyDP's order and are not sorted by position.
  for (std::size_t i = 0; i < 4; ++i)
    corners[i] = cv::Point2f(best[i]);
  return corners;
}

}  // namespace bench
