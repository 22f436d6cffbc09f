#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/av/PixelBuffer.h"
#include "platform/av/sample/SampleScene.h"

namespace bench {

struct SampleFrame {
  std::shared_ptr<platform::av::PixelBuffer> buffer;
  std::optional<platform::av::sample::Corners> truth;
};

// `count` camera frames of sample documents (front, back, passport in turn): the sample camera's
// scenes from 100 on, each with its own surface photograph, placement and light.
std::vector<SampleFrame> sampleFrames(int width, int height, int count);

// Area of overlap over area of union of two convex quadrilaterals in pixels.
double intersectionOverUnion(const platform::av::sample::Corners& a,
                             const platform::av::sample::Corners& b);

// The first rectangle the camera screen's request finds in a frame, in pixels.
std::optional<platform::av::sample::Corners> screenRectangle(
    const std::shared_ptr<platform::av::PixelBuffer>& frame);

// Keeps OpenCV (and the TBB pool under it) on the calling thread's one core.
void useOneCore();

}  // namespace bench
