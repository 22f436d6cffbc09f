#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/layout/Symbol.h"

namespace platform::ui::layout {

inline bool nearZero(double value) {
  return value < 1e-8 && value > -1e-8;
}

// One equation of the tableau, read as "basic = constant + sum(coefficient * symbol)". Cells are
// kept sorted by symbol id, which makes the lowest-id choices of the pivot rules cheap.
class Row {
 public:
  struct Cell {
    Symbol symbol;
    double coefficient;
  };

  explicit Row(double constant = 0) : constant_(constant) {}

  double constant() const { return constant_; }
  const std::vector<Cell>& cells() const { return cells_; }
  double coefficientFor(Symbol symbol) const;
  // A quick test that passes for every symbol with a cell (and for a few without): removals
  // leave their bits until the next merge.
  bool mayContain(Symbol symbol) const { return (mask_ & bitOf(symbol)) != 0; }

  void addToConstant(double delta) { constant_ += delta; }
  // Adds coefficient * symbol; a sum that cancels out drops the cell.
  void insert(Symbol symbol, double coefficient = 1);
  // Adds coefficient * other, constant included.
  void insert(const Row& other, double coefficient = 1);
  void remove(Symbol symbol);
  void reverseSign();
  // Rewrites "0 = this" as "symbol = ..." (symbol must have a cell).
  void solveFor(Symbol symbol);
  // Rewrites "lhs = this" as "rhs = ..." (rhs must have a cell).
  void solveFor(Symbol lhs, Symbol rhs);
  // Replaces symbol by the right-hand side of its own row; tells whether anything changed.
  bool substitute(Symbol symbol, const Row& row);

 private:
  static std::uint64_t bitOf(Symbol symbol) { return std::uint64_t{1} << (symbol.id % 64); }
  void updateMask();

  std::vector<Cell> cells_;
  double constant_;
  std::uint64_t mask_ = 0;
};

}  // namespace platform::ui::layout
