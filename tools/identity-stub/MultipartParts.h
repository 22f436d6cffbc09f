#pragma once

#include <string>
#include <vector>

namespace identity_stub {

struct MultipartPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

// The parts of a multipart/form-data body, in order; none when the body or its content type is
// not well formed.
std::vector<MultipartPart> multipartParts(const std::string& contentType, const std::string& body);

}  // namespace identity_stub
