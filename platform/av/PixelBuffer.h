#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::av {

// Four-character pixel format codes, as camera buffers name them.
inline constexpr std::uint32_t kCVPixelFormatType_32BGRA = 0x42475241;              // 'BGRA'
inline constexpr std::uint32_t kCVPixelFormatType_OneComponent8 = 0x4C303038;       // 'L008'
inline constexpr std::uint32_t kCVPixelFormatType_420YpCbCr8BiPlanar = 0x34323076;  // '420v'

// A frame's pixels: rows of bytesPerRow bytes, reference-counted through shared_ptr so it can be
// held across queues. Buffers from a PixelBufferPool go back to their pool when released.
class PixelBuffer {
 public:
  // A buffer of its own (not pooled); absent for a zero, negative or absurd size.
  static std::shared_ptr<PixelBuffer> make(
      int width, int height, std::uint32_t pixelFormatType = kCVPixelFormatType_32BGRA);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t pixelFormatType() const { return format_; }
  std::size_t bytesPerRow() const { return bytesPerRow_; }
  std::uint8_t* baseAddress() { return bytes_.data(); }
  const std::uint8_t* baseAddress() const { return bytes_.data(); }
  std::size_t dataSize() const { return bytes_.size(); }

  // Bytes a pixel takes in the formats this platform can allocate (1 or 4).
  static int bytesPerPixel(std::uint32_t pixelFormatType);

 private:
  friend class PixelBufferPool;
  PixelBuffer(int width, int height, std::uint32_t format);

  int width_;
  int height_;
  std::uint32_t format_;
  std::size_t bytesPerRow_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::av
