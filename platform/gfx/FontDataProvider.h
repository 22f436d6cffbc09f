#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"

namespace platform::gfx {

// The bytes of a font file, read from a file URL.
class FontDataProvider {
 public:
  // Files larger than this are not read.
  static constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;

  // Absent when the URL is not a file URL, or the file is missing, unreadable, not a regular
  // file or too large.
  static std::shared_ptr<const FontDataProvider> withURL(const foundation::URL& url);

  const std::string& path() const { return path_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  FontDataProvider(std::string path, std::vector<std::uint8_t> bytes)
      : path_(std::move(path)), bytes_(std::move(bytes)) {}
  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::gfx
