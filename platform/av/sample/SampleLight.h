#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace platform::av::sample {

// The light of one sample view: brightness falling off across the frame, and in some views a
// soft shadow whose edge crosses the document or a glare spot on it, both kept clear of the
// areas the flow's checks read. Mild throughout: the checks must still pass under it.
class SampleLight {
 public:
  SampleLight() = default;  // even light
  // Light falling off along a random direction across a frame of `size`.
  SampleLight(cv::RNG& rng, cv::Size size);

  // Adds, at random, a shadow and a glare spot for a document of `document` pixels that
  // `toFrame` places in the frame, clear of `clear` (rectangles in the document's pixels).
  void castOn(cv::RNG& rng, cv::Size document, const cv::Matx33d& toFrame,
              const std::vector<cv::Rect>& clear);

  // The share of light reaching `framePoint`.
  float gain(cv::Point2f framePoint) const;
  // Levels the glare adds at `documentPoint` (in the document's pixels).
  float glare(cv::Point2f documentPoint) const;

 private:
  void castShadow(cv::RNG& rng, cv::Size document, const cv::Matx33d& toFrame,
                  const std::vector<cv::Rect>& clear);
  void castGlare(cv::RNG& rng, cv::Size document, const std::vector<cv::Rect>& clear);

  cv::Point2f falloff_;  // direction and scale: 0 at the brightest corner, 1 at the darkest
  float falloffStart_ = 0;
  float falloffDepth_ = 0;
  cv::Point2f shadowNormal_;  // in the frame, towards the shade
  float shadowOffset_ = 0;
  float shadowSoftness_ = 1;
  float shadowDepth_ = 0;
  cv::Point2f glareCentre_;  // in the document
  float glareSigma_ = 1;
  float glarePeak_ = 0;
};

}  // namespace platform::av::sample
