/*
 * Keeps headers in insertion order and finds them by a name compared without regard to ASCII case.
 */
#include "platform/net/URLRequest.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {
bool sameName(std::string_view a, std::string_view b) {
  // The four-iterator std::equal returns false when the lengths differ, so "Accept" never matches
  // "Accept-Language".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

void URLRequest::setValue(std::string value, std::string_view field) {
  for (auto& [name, existing] : headers_) {
    if (sameName(name, field)) {
      // Replaces in place: the header keeps its position and first spelling, so setting
      // "content-type" over "Content-Type" leaves the name "Content-Type".
      existing = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::string(field), std::move(value));
}

std::optional<std::string> URLRequest::value(std::string_view field) const {
  for (const auto& [name, existing] : headers_) {
    if (sameName(name, field))
      return existing;
  }
  return std::nullopt;
}

}  // namespace platform::net
