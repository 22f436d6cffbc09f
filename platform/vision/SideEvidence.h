#pragma once

#include <opencv2/core.hpp>

#include "platform/vision/ColourGradient.h"

namespace platform::vision {

// How well a straight side from `a` to `b` (ends left out) lies on an edge of the image: the
// share of its length where, within a pixel of it, the gradient is strong and points across
// the side, and the colours a few pixels out on either side differ. Texture running along the
// side (wood grain) has its gradients across it but too weak or without a step in colour; a thin
// line has the same colour on both sides. A side with one long stretch off edges bridges two
// things and gets nothing, and so does one that stops short of either corner.
float sideEvidence(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b,
                   float threshold);

// The share of the way from `a` to `b` (ends included) that lies on such an edge, with no
// demands on where the gaps are; from `samples` points, or one a pixel when 0.
float edgeShare(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a, cv::Point2f b,
                float threshold, int samples = 0);

// The segment from a + da·i to b + db·j, for i and j from -reach to reach in steps of `step`,
// that such edges cover most of (judged from `samples` points, or one a pixel when 0).
struct ClearestSegment {
  cv::Point2f a;
  cv::Point2f b;
  float share = -1;
};
ClearestSegment clearestSegment(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f a,
                                cv::Point2f da, cv::Point2f b, cv::Point2f db, int reach, int step,
                                float threshold, int samples = 0);

// Whether such an edge, running along the unit vector `along`, passes through p.
bool edgeAt(const ColourGradient& gradient, const cv::Mat& bgr, cv::Point2f p, cv::Point2f along,
            float threshold);

}  // namespace platform::vision
