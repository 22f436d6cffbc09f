#pragma once

#include <string>
#include <string_view>

namespace kd_test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes the bytes to the file at the relative path, making folders on the way; returns the
  // file's full path.
  std::string write(std::string_view relativePath, std::string_view bytes) const;

 private:
  std::string path_;
};

}  // namespace kd_test
