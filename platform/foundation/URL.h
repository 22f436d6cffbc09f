#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// An absolute URL such as "https://host/path" or "file:///dir/file.otf".
class URL {
 public:
  // Absent when the text is not an absolute URL (no scheme, blanks or other characters that
  // must be escaped, a bad escape).
  static std::optional<URL> fromString(std::string_view text);
  // The file URL of an absolute path, with the characters a URL cannot hold escaped.
  static URL fileURL(std::string_view absolutePath);

  const std::string& absoluteString() const { return text_; }
  std::string scheme() const;
  bool isFileURL() const { return scheme() == "file"; }
  // The path with escapes decoded ("/dir/file.otf" for the file URL above).
  std::string path() const;

  friend bool operator==(const URL&, const URL&) = default;

 private:
  explicit URL(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace platform::foundation
