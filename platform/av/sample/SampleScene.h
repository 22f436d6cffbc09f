#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include <opencv2/core/mat.hpp>

#include "platform/av/sample/SampleDocument.h"
#include "platform/av/sample/SampleLight.h"

namespace platform::av::sample {

// Corners in pixels (origin top left): top left, top right, bottom right, bottom left.
using Corners = std::array<cv::Point2f, 4>;

// One camera view of a sample document, its corners rounded, lying on a photographed surface
// (wood, stone, cloth, paper, leather, cork, things on a table): a mild perspective, a small
// in-plane turn, light falling off across the view, in some views a soft shadow or a glare
// spot, mild defocus and sensor noise. `scene` picks the surface, the placement and the light;
// `motion` moves the document by a few pixels, as a hand would between frames.
class SampleScene {
 public:
  SampleScene(int width, int height, std::uint64_t scene);

  int width() const { return size_.width; }
  int height() const { return size_.height; }

  // Draws the document into `bgra` (8-bit BGRA, resized to the scene) and answers its true
  // corners (where its straight sides, extended, meet), or absent for `none`.
  std::optional<Corners> render(DocumentKind kind, std::int64_t motion, cv::Mat& bgra) const;

 private:
  // The scene lit for one kind of document, drawn once: the surface as the camera sees it
  // (BGR), and the document as it sees it (BGRA, premultiplied by its cover, with a margin of
  // `margin` pixels for the defocus to spread into).
  struct View {
    std::optional<DocumentKind> kind;
    cv::Mat surface;
    cv::Mat document;
    int margin = 0;
  };

  const View& viewOf(DocumentKind kind) const;
  void drawDocument(DocumentKind kind, const SampleLight& light, View& view) const;

  cv::Size size_;
  Corners placement_;
  std::uint64_t scene_;
  SampleLight light_;
  float defocus_;  // Gaussian sigma, in frame pixels
  float noise_;    // sensor noise sigma, in levels
  mutable std::mutex mutex_;
  mutable View view_;
};

}  // namespace platform::av::sample
