#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::scanning {

// A non-owning view of 8-bit BGRA pixels, origin top left.
struct BgraView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t bytesPerRow = 0;

  bool isEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

}  // namespace platform::scanning
