/*
 * Loads a whole font file into memory after checking that it is a local regular file within the
 * size limit.
 */
#include "platform/gfx/FontDataProvider.h"

#include <filesystem>
#include <fstream>

namespace platform::gfx {

std::shared_ptr<const FontDataProvider> FontDataProvider::withURL(const foundation::URL& url) {
  if (!url.isFileURL())
    return nullptr;
  const std::string path = url.path();
  std::error_code error;
  // The `error_code` overloads report failure through `error` instead of throwing.
  if (!std::filesystem::is_regular_file(path, error))
    return nullptr;
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated.
  if (error || size > kMaxBytes)
    return nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return nullptr;
  std::vector<std::uint8_t> bytes(size);
  // A file that shrinks after it was measured fails this read and yields nothing.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
    return nullptr;
  return std::shared_ptr<const FontDataProvider>(new FontDataProvider(path, std::move(bytes)));
}

}  // namespace platform::gfx
