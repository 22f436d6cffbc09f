#pragma once

#include <optional>
#include <string>
#include <vector>

#include <opencv2/core/mat.hpp>

#include "platform/av/sample/SampleScene.h"

namespace platform::av::sample {

// A document as printed: its size and corner radius in millimetres, and what is printed on it.
// Colours are BGR. Bands run the whole width; blocks are rectangles in shares of the card.
struct CardDesign {
  cv::Size2f size{85.6f, 54.0f};
  float cornerRadius = 3.18f;
  cv::Scalar body{225, 225, 225};
  struct Area {
    cv::Rect2f where;  // in shares of the card's width and height
    cv::Scalar colour;
  };
  std::vector<Area> blocks;         // header bands, colour blocks, MRZ strips
  std::optional<cv::Rect2f> photo;  // a face photo
  cv::Scalar ink{40, 30, 25};       // the text's colour
  int textLines = 5;                // lines of print beside the photo
  bool frameLine = false;           // a thin printed line near the edge
};

// What the camera and the light do to one frame. Zero turns each off.
struct Distortions {
  float unevenLight = 0;  // brightness falls by up to this share across the frame
  float glare = 0;        // peak brightness added by a glare spot on the card, in levels
  float shadow = 0;       // share of light a soft shadow crossing the card takes away
  float defocus = 0;      // Gaussian blur sigma, in pixels
  float motion = 0;       // length of a straight motion blur, in pixels
  float noise = 0;        // sensor noise sigma, in levels
  int jpegQuality = 0;    // 0: no JPEG round trip
};

// One camera frame of a card on a surface (a photograph, scaled to cover the frame) under the
// given distortions. `corners` are where the card's straight sides, extended, meet; absent for
// a frame without a document. `seed` places the glare spot and the shadow and draws the noise.
struct FieldShot {
  cv::Mat surface;  // BGR, any size
  std::optional<CardDesign> card;
  Corners corners;
  Distortions distortions;
  std::uint64_t seed = 1;
};

// The flat card at `pixelsPerMillimetre` (BGR) and its coverage (8-bit, 0 outside the rounded
// corners).
void drawCard(const CardDesign& design, float pixelsPerMillimetre, cv::Mat& bgr, cv::Mat& cover);

// Renders `shot` at `size` into `bgra` (8-bit BGRA) and answers the card's true corners.
std::optional<Corners> renderShot(const FieldShot& shot, cv::Size size, cv::Mat& bgra);

// The face photograph the sample documents carry (BGR), or empty when it cannot be read.
const cv::Mat& samplePhotograph();

}  // namespace platform::av::sample
