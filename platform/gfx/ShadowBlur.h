#pragma once

#include <cstdint>
#include <span>

namespace platform::gfx {

// Blurs an 8-bit coverage mask in place with three box passes each way, close to a Gaussian of
// deviation `sigma` pixels; below half a pixel it leaves the mask as it is.
void blurMask(std::span<std::uint8_t> mask, int width, int height, int stride, double sigma);

}  // namespace platform::gfx
