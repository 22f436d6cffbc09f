#include "platform/vision/BarEdges.h"

#include <algorithm>
#include <cmath>

#include "platform/vision/ColourSums.h"
#include "platform/vision/PlaneGeometry.h"

namespace platform::vision {

namespace {

constexpr int kPieces = 8;
constexpr int kSamples = 4;  // along each piece
constexpr float kEnds = 0.08f;
constexpr float kNear = 2.5f;
// A piece whose edge steps less than this (summed over the channels) says nothing.
constexpr float kLeastStep = 24;
// The far side of a bar is within this share of the step of the near side's colour.
constexpr float kSameColour = 0.35f;

// In working pixels.
constexpr float kReachShare = 0.1f;
constexpr float kLeastReach = 4;
constexpr float kMostReach = 11;

}  // namespace

float strokeReach(float across) {
  return std::clamp(kReachShare * across, kLeastReach, kMostReach);
}

float barShare(const cv::Mat& bgr, cv::Point2f a, cv::Point2f b, cv::Point2f inwards, float reach) {
  int judged = 0, bars = 0;
  for (int j = 0; j < kPieces; ++j) {
    cv::Vec3f inNear(0, 0, 0), outNear(0, 0, 0), inFar(0, 0, 0), outFar(0, 0, 0);
    for (int i = 0; i < kSamples; ++i) {
      const float t = kEnds + (1 - 2 * kEnds) * (static_cast<float>(j * kSamples + i) + 0.5f) /
                                  static_cast<float>(kPieces * kSamples);
      const cv::Point2f p = a + (b - a) * t;
      inNear += colourAt(bgr, p + inwards * kNear);
      outNear += colourAt(bgr, p - inwards * kNear);
      inFar += colourAt(bgr, p + inwards * reach);
      outFar += colourAt(bgr, p - inwards * reach);
    }
    const float step = colourDistance(inNear, outNear) / kSamples;
    if (step < kLeastStep)
      continue;
    ++judged;
    const float nearInFarOut = colourDistance(inNear, outFar) / kSamples;
    const float farInNearOut = colourDistance(inFar, outNear) / kSamples;
    bars += std::min(nearInFarOut, farInNearOut) < kSameColour * step ? 1 : 0;
  }
  return judged > 0 ? static_cast<float>(bars) / static_cast<float>(judged) : 0;
}

}  // namespace platform::vision
