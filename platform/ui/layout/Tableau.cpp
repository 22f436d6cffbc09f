/*
 * Runs the simplex method behind layout solving. rows_ maps each basic symbol to its row, and
 * objective_ holds one objective row per priority level, highest first. Every pivot substitutes
 * the entering symbol's new row into every row, every level and the artificial objective. optimize
 * runs primal simplex over the levels. dualOptimize works through infeasible_, which holds
 * restricted rows whose constants went negative and is filled by substitute and shiftMarker.
 * addSolved, addWithArtificial and removeMarker add and drop equations; shiftMarker must be
 * followed by dualOptimize.
 */
#include "platform/ui/layout/Tableau.h"

#include <cmath>

#include "platform/ui/layout/LayoutError.h"

namespace platform::ui::layout {

namespace {

constexpr double epsilon = 1e-8;

// Compares two reduced-cost ratios priority by priority, the highest first.
bool lexicographicallyLess(const std::vector<double>& a, const std::vector<double>& b) {
  // Both vectors have one entry per level, and the first entry differing by more than epsilon
  // decides. For example, {0, 1} is less than {0, 2}: the first entries tie and 1 < 2.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - b[i]) > epsilon)
      return a[i] < b[i];
  }
  // Ratios equal within epsilon at every level count as not less, so the earlier candidate is
  // kept.
  return false;
}

}  // namespace

const Row* Tableau::rowFor(Symbol basic) const {
  auto it = rows_.find(basic);
  return it == rows_.end() ? nullptr : &it->second;
}

double Tableau::valueOf(Symbol symbol) const {
  const Row* row = rowFor(symbol);
  return row ? row->constant() : 0.0;
}

void Tableau::dropObjectiveIfEmpty(float priority) {
  auto level = objective_.find(priority);
  // Only cells are checked, so a level whose row keeps just a constant is erased as well.
  if (level != objective_.end() && level->second.cells().empty())
    objective_.erase(level);
}

void Tableau::addSolved(Row row, Symbol subject) {
  row.solveFor(subject);
  substitute(subject, row);
  rows_.emplace(subject, std::move(row));
}

void Tableau::removeMarker(Symbol marker) {
  if (rows_.erase(marker))
    return;
  // Otherwise the marker enters the basis through the chosen row and is substituted out
  // everywhere. That row is then discarded rather than reinserted, which drops the equation. If no
  // row mentions the marker, nothing changes.
  const Symbol leaving = chooseMarkerLeaving(marker);
  if (!leaving.isValid())
    return;
  auto node = rows_.extract(leaving);
  Row row = std::move(node.mapped());
  row.solveFor(leaving, marker);
  substitute(marker, row);
}

Tableau::Failure Tableau::optimize() {
  return optimize(objectiveLevels());
}

Tableau::Failure Tableau::optimize(const std::vector<Row*>& objective) {
  // The limit is 1000 plus 50 per row, so 10 rows allow 1500 pivots.
  for (std::size_t i = 0, limit = iterationLimit(); i < limit; ++i) {
    const Symbol entering = chooseEntering(objective);
    if (!entering.isValid())
      return std::nullopt;
    const Symbol leaving = chooseLeaving(entering);
    // No restricted row bounds the entering symbol, so the objective could fall without end.
    if (!leaving.isValid()) {
      return layoutError(LayoutErrorCode::didNotConverge, "The layout objective is unbounded");
    }
    pivot(leaving, entering);
  }
  return layoutError(LayoutErrorCode::didNotConverge, "The layout did not settle");
}

// Restores feasibility after constants changed, keeping the objective optimal.
Tableau::Failure Tableau::dualOptimize() {
  // Pivots can queue newly infeasible rows through substitute. On failure the queue is cleared so
  // that a later call starts empty.
  for (std::size_t i = 0, limit = iterationLimit(); !infeasible_.empty(); ++i) {
    if (i == limit) {
      infeasible_.clear();
      return layoutError(LayoutErrorCode::didNotConverge, "The layout did not settle");
    }
    const Symbol leaving = infeasible_.back();
    infeasible_.pop_back();
    auto it = rows_.find(leaving);
    // The queue may hold stale or repeated entries, such as rows pivoted out or already lifted by
    // an earlier pivot. These are skipped.
    if (it == rows_.end() || it->second.constant() >= -epsilon)
      continue;
    const Symbol entering = chooseDualEntering(it->second);
    // A negative row with no positive coefficient cannot be raised to zero, so the constraints
    // conflict.
    if (!entering.isValid()) {
      infeasible_.clear();
      return layoutError(LayoutErrorCode::unsatisfiableConstraint, "No feasible layout");
    }
    pivot(leaving, entering);
  }
  return std::nullopt;
}

// The lowest-id symbol that improves the objective (Bland's rule, so the simplex cannot cycle).
Symbol Tableau::chooseEntering(const std::vector<Row*>& objective) const {
  Symbol best;
  for (std::size_t level = 0; level < objective.size(); ++level) {
    for (const Row::Cell& cell : objective[level]->cells()) {
      if (cell.coefficient >= -epsilon || cell.symbol.kind == Symbol::Kind::dummy)
        continue;
      if (best.isValid() && best.id < cell.symbol.id)
        break;
      bool decidedHigher = false;
      // A symbol with a nonzero coefficient at any higher level is passed over, because entering
      // it would move that higher level.
      for (std::size_t higher = 0; higher < level && !decidedHigher; ++higher) {
        decidedHigher = !nearZero(objective[higher]->coefficientFor(cell.symbol));
      }
      if (!decidedHigher) {
        best = cell.symbol;
        break;
      }
    }
  }
  return best;
}

Symbol Tableau::chooseDualEntering(const Row& row) const {
  Symbol best;
  std::vector<double> bestRatio;
  // For each level, from the highest, the objective coefficient is divided by the row coefficient.
  // The lexicographically smallest ratio vector is kept.
  std::vector<double> ratio(objective_.size());
  for (const Row::Cell& cell : row.cells()) {
    if (cell.coefficient <= epsilon || cell.symbol.kind == Symbol::Kind::dummy)
      continue;
    std::size_t i = 0;
    for (const auto& [priority, level] : objective_) {
      ratio[i++] = level.coefficientFor(cell.symbol) / cell.coefficient;
    }
    if (!best.isValid() || lexicographicallyLess(ratio, bestRatio)) {
      best = cell.symbol;
      bestRatio = ratio;
    }
  }
  return best;
}

Symbol Tableau::chooseLeaving(Symbol entering) const {
  Symbol best;
  double bestRatio = 0;
  for (const auto& [basic, row] : rows_) {
    if (basic.kind == Symbol::Kind::external)
      continue;
    const double coefficient = row.coefficientFor(entering);
    if (coefficient >= 0)
      continue;
    // This ratio is how far the entering symbol can rise before the row's constant reaches zero.
    // With constant 4 and coefficient -2 the ratio is 2, and with constant 3 and coefficient -1 it
    // is 3, so the first row leaves. Near-ties go to the lower id.
    const double ratio = -row.constant() / coefficient;
    if (!best.isValid() || ratio < bestRatio - epsilon ||
        (ratio <= bestRatio + epsilon && basic.id < best.id)) {
      best = basic;
      bestRatio = ratio;
    }
  }
  return best;
}

// The row whose basic symbol makes way for a constraint's marker when the constraint goes, chosen
// so that every restricted row stays feasible.
Symbol Tableau::chooseMarkerLeaving(Symbol marker) const {
  // Restricted rows with a negative coefficient are preferred, then those with a positive one,
  // then the lowest-id external row. Within a kind, the smallest ratio wins, with ties going to
  // the lower id.
  Symbol negative, positive, unrestricted;
  double negativeRatio = 0, positiveRatio = 0;
  for (const auto& [basic, row] : rows_) {
    const double coefficient = row.coefficientFor(marker);
    if (coefficient == 0)
      continue;
    if (basic.kind == Symbol::Kind::external) {
      if (!unrestricted.isValid() || basic.id < unrestricted.id)
        unrestricted = basic;
    } else if (coefficient < 0) {
      const double ratio = -row.constant() / coefficient;
      if (!negative.isValid() || ratio < negativeRatio ||
          (ratio == negativeRatio && basic.id < negative.id)) {
        negative = basic;
        negativeRatio = ratio;
      }
    } else {
      const double ratio = row.constant() / coefficient;
      if (!positive.isValid() || ratio < positiveRatio ||
          (ratio == positiveRatio && basic.id < positive.id)) {
        positive = basic;
        positiveRatio = ratio;
      }
    }
  }
  if (negative.isValid())
    return negative;
  if (positive.isValid())
    return positive;
  return unrestricted;
}

void Tableau::pivot(Symbol leaving, Symbol entering) {
  // The row is taken out before substituting so that it is not substituted into itself.
  auto node = rows_.extract(leaving);
  Row row = std::move(node.mapped());
  row.solveFor(leaving, entering);
  substitute(entering, row);
  rows_.emplace(entering, std::move(row));
}

void Tableau::substitute(Symbol symbol, const Row& row) {
  for (auto& [basic, other] : rows_) {
    // Only restricted rows are queued, because externals may take any value.
    if (other.substitute(symbol, row) && basic.isRestricted() && other.constant() < -epsilon) {
      infeasible_.push_back(basic);
    }
  }
  for (auto& [priority, level] : objective_)
    level.substitute(symbol, row);
  if (artificial_)
    artificial_->substitute(symbol, row);
}

// Only constants move, so the objective stays optimal and dualOptimize restores feasibility.
bool Tableau::shiftMarker(Symbol marker, double shift) {
  infeasible_.clear();
  bool consistent = true;
  auto note = [&](Symbol basic, const Row& row) {
    if (basic.kind == Symbol::Kind::dummy) {
      // A dummy basic row is a required equality with no slack, so its constant must stay at zero.
      consistent = consistent && nearZero(row.constant());
    } else if (basic.isRestricted() && row.constant() < -epsilon) {
      infeasible_.push_back(basic);
    }
  };
  auto own = rows_.find(marker);
  if (own != rows_.end()) {
    own->second.addToConstant(-shift);
    note(marker, own->second);
    return consistent;
  }
  for (auto& [basic, row] : rows_) {
    const double coefficient = row.coefficientFor(marker);
    if (coefficient == 0)
      continue;
    // A row moves by coefficient times shift: coefficient 2 and shift 3 raise its constant by 6.
    row.addToConstant(coefficient * shift);
    note(basic, row);
  }
  return consistent;
}

void Tableau::removeFromObjective(Symbol symbol, float priority) {
  if (symbol.kind != Symbol::Kind::error)
    return;
  auto level = objective_.find(priority);
  if (level == objective_.end())
    return;
  auto basic = rows_.find(symbol);
  // A basic error is represented by its row, so that row is added scaled by -1. A nonbasic error
  // is added directly with -1.
  if (basic != rows_.end()) {
    level->second.insert(basic->second, -1);
  } else {
    level->second.insert(symbol, -1);
  }
}

std::vector<Row*> Tableau::objectiveLevels() {
  std::vector<Row*> levels;
  levels.reserve(objective_.size());
  for (auto& [priority, level] : objective_)
    levels.push_back(&level);
  return levels;
}

bool Tableau::addWithArtificial(const Row& row, Symbol artificial) {
  // Full copies of the rows and levels, so that restore can undo every pivot made by a failed
  // attempt.
  const auto rowsBefore = rows_;
  const auto objectiveBefore = objective_;
  auto restore = [&] {
    rows_ = rowsBefore;
    objective_ = objectiveBefore;
    return false;
  };
  rows_.emplace(artificial, row);
  artificial_ = row;
  const Failure failure = optimize({&*artificial_});
  // Success needs an optimal run and the artificial symbol driven to zero.
  const bool satisfied = !failure && nearZero(artificial_->constant());
  artificial_.reset();
  if (!satisfied)
    return restore();
  auto it = rows_.find(artificial);
  if (it != rows_.end()) {
    Row basic = std::move(it->second);
    rows_.erase(it);
    // A still-basic artificial symbol with an empty row is simply dropped. Otherwise it is pivoted
    // out through the first slack or error in its row; if there is none, the tableau is restored.
    if (!basic.cells().empty()) {
      Symbol entering;
      for (const Row::Cell& cell : basic.cells()) {
        if (cell.symbol.isPivotable()) {
          entering = cell.symbol;
          break;
        }
      }
      if (!entering.isValid())
        return restore();
      basic.solveFor(artificial, entering);
      substitute(entering, basic);
      rows_.emplace(entering, std::move(basic));
    }
  }
  // The artificial symbol, now nonbasic at zero, is removed from every row and level.
  for (auto& [symbol, r] : rows_)
    r.remove(artificial);
  for (auto& [priority, level] : objective_)
    level.remove(artificial);
  return true;
}

}  // namespace platform::ui::layout
