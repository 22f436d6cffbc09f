#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::gfx {

// Images are decoded from bundle resources and camera frames, a few megapixels at most; a file
// that claims more is refused before any memory is spent on its pixels.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{1} << 24;

// Why a file of `dataSize` bytes whose header claims `width` × `height` is not decoded: a size
// no bitmap can have, more pixels than any decoded image, or more than the data can hold when
// the format packs at most `pixelsPerByte` pixels into a byte. Nothing when it may be decoded.
std::optional<std::string> decodedSizeProblem(std::int64_t width, std::int64_t height,
                                              std::size_t dataSize, double pixelsPerByte);

}  // namespace platform::gfx
