#pragma once

#include <cstddef>
#include <functional>

namespace kandorell {

// What is being captured: an ID card (front, then back), a passport's data page, or one side of
// any other document.
enum class CaptureType { id, passport, anyid };

}  // namespace kandorell

// Hashes the case's position.
template <>
struct std::hash<kandorell::CaptureType> {
  std::size_t operator()(kandorell::CaptureType type) const noexcept {
    return std::hash<int>{}(static_cast<int>(type));
  }
};
