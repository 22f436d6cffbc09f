/*
 * Reads surface images by name once each into a locked cache: .pat names are parsed as GIMP
 * patterns and tiled, others decoded as image files; results are BGR, or empty on failure.
 */
#include "platform/av/sample/SurfacePhotograph.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <mutex>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace platform::av::sample {

namespace {

// A GIMP pattern: a big-endian header (its size, version, width, height, bytes a pixel, "GPAT",
// name), then the pixels, grey, RGB or RGBA.
cv::Mat readPattern(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
    return {};
  // Four header bytes from `at`, big-endian.
  const auto word = [&](std::size_t at) {
    return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                            header[at + 3]);
  };
  const int headerSize = word(0), width = word(8), height = word(12), bytes = word(16);
  // Rejects sizes outside 1 to 4096 pixels or 1 to 4 bytes a pixel.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || bytes < 1 || bytes > 4)
    return {};
  cv::Mat pixels(height, width, CV_8UC(bytes));
  // Skips the name, which the header size includes.
  in.seekg(headerSize);
  if (!in.read(reinterpret_cast<char*>(pixels.data),
               static_cast<std::streamsize>(pixels.total() * bytes)))
    return {};
  static const int codes[] = {cv::COLOR_GRAY2BGR, -1, cv::COLOR_RGB2BGR, cv::COLOR_RGBA2BGR};
  cv::Mat bgr;
  // Grey with alpha has no table code, so it returns empty first.
  if (bytes == 2)
    return {};
  cv::cvtColor(pixels, bgr, codes[bytes - 1]);
  return bgr;
}

cv::Mat readSurface(const std::string& name) {
  if (!name.ends_with(".pat"))
    return cv::imread(std::string(KD_SURFACE_PHOTOS) + "/" + name, cv::IMREAD_COLOR);
  // A seamless tile, repeated into a sheet.
  const cv::Mat tile = readPattern(std::string(KD_SURFACE_PATTERNS) + "/" + name);
  cv::Mat sheet;
  if (!tile.empty())
    cv::repeat(tile, std::max(1, 640 / tile.rows), std::max(1, 640 / tile.cols), sheet);
  return sheet;
}

}  // namespace

const cv::Mat& surfacePhotograph(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, cv::Mat> cache;
  std::lock_guard lock(mutex);
  // Failures are cached empty and not retried; map nodes never move, so the reference outlives the
  // lock.
  const auto [at, added] = cache.try_emplace(name);
  if (added)
    at->second = readSurface(name);
  return at->second;
}

}  // namespace platform::av::sample
