/*
 * Splits a multipart/form-data body into its parts, using the boundary taken from the content
 * type. multipartParts walks the body one delimiter at a time and hands each header block to
 * readHeaders, which uses quotedValue to pull out quoted attributes. If any step is malformed, it
 * returns no parts at all rather than a partial list.
 */
#include "tools/identity-stub/MultipartParts.h"

namespace identity_stub {

namespace {

// The quoted value of `key="..."` in a header line.
std::string quotedValue(const std::string& header, const std::string& key) {
  const auto start = header.find(key + "=\"");
  if (start == std::string::npos)
    return {};
  // Skips the key, the '=' and the opening quote: for key "name" found at 10, the value begins at
  // 16.
  const auto begin = start + key.size() + 2;
  const auto end = header.find('"', begin);
  return end == std::string::npos ? std::string() : header.substr(begin, end - begin);
}

void readHeaders(const std::string& headers, MultipartPart& part) {
  std::size_t at = 0;
  while (at < headers.size()) {
    auto end = headers.find("\r\n", at);
    if (end == std::string::npos)
      end = headers.size();
    const std::string line = headers.substr(at, end - at);
    if (line.rfind("Content-Disposition:", 0) == 0) {
      part.name = quotedValue(line, "name");
      part.fileName = quotedValue(line, "filename");
    } else if (line.rfind("Content-Type: ", 0) == 0) {
      // 14 is the length of "Content-Type: ".
      part.contentType = line.substr(14);
    }
    // Steps past the CRLF, or past the end when the last line had none, which ends the loop.
    at = end + 2;
  }
}

}  // namespace

std::vector<MultipartPart> multipartParts(const std::string& contentType, const std::string& body) {
  const std::string marker = "boundary=";
  const auto at = contentType.find(marker);
  if (at == std::string::npos)
    return {};
  // The boundary runs to the end of the content type, so nothing may follow it there.
  const std::string delimiter = "--" + contentType.substr(at + marker.size());
  const std::string separator = "\r\n" + delimiter;

  std::vector<MultipartPart> parts;
  if (body.rfind(delimiter + "\r\n", 0) != 0)
    return {};
  std::size_t position = delimiter.size() + 2;
  for (;;) {
    const auto headersEnd = body.find("\r\n\r\n", position);
    if (headersEnd == std::string::npos)
      return {};
    const auto contentEnd = body.find(separator, headersEnd + 4);
    if (contentEnd == std::string::npos)
      return {};
    MultipartPart part;
    readHeaders(body.substr(position, headersEnd - position), part);
    part.content = body.substr(headersEnd + 4, contentEnd - headersEnd - 4);
    parts.push_back(std::move(part));
    // Each separator must be followed by either "--\r\n", which closes the body, or "\r\n" before
    // the next part's headers.
    position = contentEnd + separator.size();
    if (body.compare(position, 4, "--\r\n") == 0)
      return parts;
    if (body.compare(position, 2, "\r\n") != 0)
      return {};
    position += 2;
  }
}

}  // namespace identity_stub
