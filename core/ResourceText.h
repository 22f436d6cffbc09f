#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kandorell {

// The text of the SDK bundle's resource "name.type" with its line breaks normalised: every
// carriage return becomes a line feed, then each pair of line feeds one. Absent when there is no
// such resource, and, after the line "File Read Error for file <path>", when it cannot be read
// as UTF-8.
std::optional<std::string> readResourceText(std::string_view name, std::string_view type);

// Rows at line feeds, cells at ";", empty ones kept.
std::vector<std::vector<std::string>> splitCSV(std::string_view text);

}  // namespace kandorell
