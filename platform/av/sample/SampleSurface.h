#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace platform::av::sample {

// Fills `bgr` (sized already) with the surface of sample scene `scene`: a part of one of the
// surface photographs, the scene number picking which; a drawn cluttered table where the
// photographs are not installed. `rng` picks the part.
void drawSurface(std::uint64_t scene, cv::RNG& rng, cv::Mat& bgr);

}  // namespace platform::av::sample
