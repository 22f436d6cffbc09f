#pragma once

#include <cstdint>
#include <functional>

namespace platform::ui::layout {

// A column of the simplex tableau. Externals stand for variables and are unrestricted; slacks and
// errors are kept at zero or above; dummies are always zero and mark required equalities.
struct Symbol {
  enum class Kind : std::uint8_t { invalid, external, slack, error, dummy };

  std::uint32_t id = 0;
  Kind kind = Kind::invalid;

  bool isValid() const { return kind != Kind::invalid; }
  bool isRestricted() const { return kind != Kind::external; }
  bool isPivotable() const { return kind == Kind::slack || kind == Kind::error; }

  friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
  friend bool operator<(Symbol a, Symbol b) { return a.id < b.id; }
};

struct SymbolHash {
  std::size_t operator()(Symbol s) const { return std::hash<std::uint32_t>{}(s.id); }
};

}  // namespace platform::ui::layout
