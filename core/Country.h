#pragma once

#include <optional>
#include <string>

namespace kandorell {

// A country as chosen on the selection screen: its display name and, when known, its ISO 3166-1
// alpha-2 code.
struct Country {
  std::string name;
  std::optional<std::string> countryCode;

  Country(std::string name, std::optional<std::string> countryCode)
      : name(std::move(name)), countryCode(std::move(countryCode)) {}
};

}  // namespace kandorell
