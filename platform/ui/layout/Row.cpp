/*
 * Implements the sparse row arithmetic of the tableau. Cells stay sorted by symbol, so lookups are
 * binary searches and adding one row to another is a single linear merge. A 64-bit mask with one
 * bit per symbol id modulo 64 lets coefficientFor skip the search when a symbol is surely absent;
 * single insertions set bits, merges rebuild the mask, and single removals leave their bits.
 */
#include "platform/ui/layout/Row.h"

#include <algorithm>

namespace platform::ui::layout {

namespace {
auto lowerBound(std::vector<Row::Cell>& cells, Symbol symbol) {
  return std::lower_bound(cells.begin(), cells.end(), symbol,
                          [](const Row::Cell& c, Symbol s) { return c.symbol < s; });
}
}  // namespace

double Row::coefficientFor(Symbol symbol) const {
  if (!mayContain(symbol))
    return 0.0;
  auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol,
                             [](const Cell& c, Symbol s) { return c.symbol < s; });
  return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0.0;
}

void Row::insert(Symbol symbol, double coefficient) {
  auto it = lowerBound(cells_, symbol);
  if (it != cells_.end() && it->symbol == symbol) {
    // A symbol already present has its coefficient summed; inserting 2 and then -2 leaves a sum
    // under 1e-8, so the cell is dropped.
    it->coefficient += coefficient;
    if (nearZero(it->coefficient))
      cells_.erase(it);
  } else if (!nearZero(coefficient)) {
    cells_.insert(it, Cell{symbol, coefficient});
    mask_ |= bitOf(symbol);
  }
}

void Row::insert(const Row& other, double coefficient) {
  constant_ += other.constant_ * coefficient;
  std::vector<Cell> merged;
  merged.reserve(cells_.size() + other.cells_.size());
  auto a = cells_.begin();
  auto b = other.cells_.begin();
  while (a != cells_.end() || b != other.cells_.end()) {
    // Merge step: a cell found in only one row is copied (scaled when it comes from other), and
    // matching symbols are summed, with cancelled sums dropped.
    if (b == other.cells_.end() || (a != cells_.end() && a->symbol < b->symbol)) {
      merged.push_back(*a++);
    } else if (a == cells_.end() || b->symbol < a->symbol) {
      merged.push_back(Cell{b->symbol, b->coefficient * coefficient});
      ++b;
    } else {
      const double sum = a->coefficient + b->coefficient * coefficient;
      if (!nearZero(sum))
        merged.push_back(Cell{a->symbol, sum});
      ++a;
      ++b;
    }
  }
  cells_ = std::move(merged);
  updateMask();
}

void Row::remove(Symbol symbol) {
  auto it = lowerBound(cells_, symbol);
  if (it != cells_.end() && it->symbol == symbol)
    cells_.erase(it);
}

void Row::reverseSign() {
  constant_ = -constant_;
  for (Cell& cell : cells_)
    cell.coefficient = -cell.coefficient;
}

void Row::solveFor(Symbol symbol) {
  auto it = lowerBound(cells_, symbol);
  // For "0 = c + k*s + rest", s = -(c + rest) / k, so every remaining term is scaled by -1/k; e.g.
  // k = 2 and c = 4 give constant -2. The symbol must have a cell.
  const double factor = -1.0 / it->coefficient;
  cells_.erase(it);
  constant_ *= factor;
  for (Cell& cell : cells_)
    cell.coefficient *= factor;
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
  // Inserting lhs with -1 turns "lhs = row" into "0 = row - lhs", which is then solved for rhs.
  insert(lhs, -1.0);
  solveFor(rhs);
}

void Row::updateMask() {
  mask_ = 0;
  for (const Cell& cell : cells_)
    mask_ |= bitOf(cell.symbol);
}

bool Row::substitute(Symbol symbol, const Row& row) {
  const double coefficient = coefficientFor(symbol);
  // An absent symbol has coefficient 0 from coefficientFor, so nothing is rewritten.
  if (coefficient == 0.0)
    return false;
  remove(symbol);
  // The other row's constant and cells are all scaled by the removed coefficient.
  insert(row, coefficient);
  return true;
}

}  // namespace platform::ui::layout
