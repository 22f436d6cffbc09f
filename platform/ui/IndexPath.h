#pragma once

#include <compare>

namespace platform::ui {

// A row in a section of a table.
struct IndexPath {
  int row = 0;
  int section = 0;
  friend bool operator==(const IndexPath&, const IndexPath&) = default;
  friend auto operator<=>(const IndexPath& a, const IndexPath& b) {
    return a.section != b.section ? a.section <=> b.section : a.row <=> b.row;
  }
};

}  // namespace platform::ui
