#pragma once

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/layout/Row.h"
#include "platform/ui/layout/Symbol.h"

namespace platform::ui::layout {

// The simplex tableau: one row a basic symbol, and an objective row a priority level, minimised
// level by level from the highest. It keeps the basic solution feasible and optimal across
// rows coming and going and constants moving.
class Tableau {
 public:
  using Failure = std::optional<foundation::Error>;

  const Row* rowFor(Symbol basic) const;
  double valueOf(Symbol symbol) const;
  // The objective row of a priority level, made when first asked for.
  Row& objective(float priority) { return objective_[priority]; }
  // Takes out an error symbol's contribution to its level's objective.
  void removeFromObjective(Symbol error, float priority);
  void dropObjectiveIfEmpty(float priority);

  // Adds "0 = row" solved for subject.
  void addSolved(Row row, Symbol subject);
  // Adds "0 = row" by minimising an artificial symbol equal to it; restores the tableau and
  // returns false when the minimum is not zero (the row cannot hold).
  bool addWithArtificial(const Row& row, Symbol artificial);
  // Drops the equation a marker stands for, keeping the other rows feasible.
  void removeMarker(Symbol marker);
  // Drops a row whose basic symbol nothing else uses.
  void eraseRow(Symbol basic) { rows_.erase(basic); }

  // Replaces marker by (marker - shift) everywhere; tells false when a required equality can no
  // longer hold. Run dualOptimize afterwards.
  bool shiftMarker(Symbol marker, double shift);
  Failure optimize();
  Failure dualOptimize();

 private:
  Failure optimize(const std::vector<Row*>& objective);
  std::vector<Row*> objectiveLevels();
  Symbol chooseEntering(const std::vector<Row*>& objective) const;
  Symbol chooseDualEntering(const Row& row) const;
  Symbol chooseLeaving(Symbol entering) const;
  Symbol chooseMarkerLeaving(Symbol marker) const;
  void pivot(Symbol leaving, Symbol entering);
  void substitute(Symbol symbol, const Row& row);
  std::size_t iterationLimit() const { return 1000 + 50 * rows_.size(); }

  std::unordered_map<Symbol, Row, SymbolHash> rows_;
  std::map<float, Row, std::greater<float>> objective_;
  std::optional<Row> artificial_;
  std::vector<Symbol> infeasible_;
};

}  // namespace platform::ui::layout
