#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <opencv2/core/mat.hpp>

#include "platform/av/sample/SampleDocument.h"

namespace platform::av::sample {

// Corners in pixels (origin top left): top left, top right, bottom right, bottom left.
using Corners = std::array<cv::Point2f, 4>;

// One camera view of a sample document on a cluttered table: a mild perspective, a small
// in-plane turn, light noise. `scene` picks the background and placement; `motion` moves the
// document by a few pixels, as a hand would between frames.
class SampleScene {
 public:
  SampleScene(int width, int height, std::uint64_t scene);

  int width() const { return background_.cols; }
  int height() const { return background_.rows; }

  // Draws the document into `bgra` (8-bit BGRA, resized to the scene) and answers its true
  // corners, or absent for `none`.
  std::optional<Corners> render(DocumentKind kind, std::int64_t motion, cv::Mat& bgra) const;

 private:
  cv::Mat background_;  // BGR
  cv::Mat noise_;       // signed noise, added to each frame (a few levels, so 8 bits hold it)
  Corners placement_;
  std::uint64_t scene_;
};

}  // namespace platform::av::sample
