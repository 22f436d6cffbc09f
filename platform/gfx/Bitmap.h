#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

// An immutable bitmap in pixel space (origin top left): 8-bit BGRA with premultiplied alpha,
// rows of exactly 4 × width bytes — the memory layout of cairo's ARGB32 and of BGRA camera
// frames on little-endian machines, and readable by OpenCV as CV_8UC4.
class Bitmap {
 public:
  // Largest side and pixel count a bitmap may have; bigger requests are refused.
  static constexpr int kMaxSide = 32768;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

  // Absent (with a reason in `error` when given) for a zero or absurd size.
  static std::shared_ptr<const Bitmap> make(int width, int height, std::vector<std::uint8_t> bgra,
                                            std::string* error = nullptr);
  // Why a bitmap of this size cannot be made; nothing when it can.
  static std::optional<std::string> sizeProblem(std::int64_t width, std::int64_t height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t bytesPerRow() const { return static_cast<std::size_t>(width_) * 4; }
  std::span<const std::uint8_t> bytes() const { return pixels_; }

  // The sub-bitmap of `rect`: widened to whole-pixel edges, then clipped to the bitmap; absent
  // when nothing overlaps.
  std::shared_ptr<const Bitmap> cropped(const Rect& rect) const;

 private:
  Bitmap(int width, int height, std::vector<std::uint8_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform::gfx
