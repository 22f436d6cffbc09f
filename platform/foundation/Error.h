#pragma once

#include <string>

namespace platform::foundation {

// An error value with a domain, a code and a description a person can read.
struct Error {
  std::string domain;
  int code = 0;
  std::string localizedDescription;

  // The printed form used in diagnostic lines.
  std::string description() const {
    std::string out = "Error Domain=" + domain + " Code=" + std::to_string(code);
    if (!localizedDescription.empty())
      out += " \"" + localizedDescription + "\"";
    return out;
  }
};

}  // namespace platform::foundation
