#include "platform/ui/layout/Solver.h"

#include <cmath>

#include "platform/ui/layout/LayoutError.h"

namespace platform::ui::layout {

namespace {

constexpr double epsilon = 1e-8;

std::string nameOf(const Constraint& constraint) {
  return constraint.label().empty() ? std::string("<unnamed constraint>") : constraint.label();
}

foundation::Error unsatisfiable(const Constraint& constraint) {
  return layoutError(
      LayoutErrorCode::unsatisfiableConstraint,
      "Unable to simultaneously satisfy constraints; breaking " + nameOf(constraint));
}

bool isFinite(const Expression& expression) {
  if (!std::isfinite(expression.constant))
    return false;
  for (const Term& term : expression.terms) {
    if (!std::isfinite(term.coefficient))
      return false;
  }
  return true;
}

bool allDummies(const Row& row) {
  for (const Row::Cell& cell : row.cells()) {
    if (cell.symbol.kind != Symbol::Kind::dummy)
      return false;
  }
  return true;
}

// Compares two reduced-cost ratios priority by priority, the highest first.
bool lexicographicallyLess(const std::vector<double>& a, const std::vector<double>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - b[i]) > epsilon)
      return a[i] < b[i];
  }
  return false;
}

}  // namespace

Solver::Failure Solver::addConstraint(const Constraint& constraint) {
  if (records_.count(constraint.identity())) {
    return layoutError(LayoutErrorCode::duplicateConstraint,
                       "The constraint was already added: " + nameOf(constraint));
  }
  if (!isValidPriority(constraint.priority())) {
    return layoutError(LayoutErrorCode::invalidPriority,
                       "A priority runs from 1 to 1000: " + nameOf(constraint));
  }
  if (!isFinite(constraint.expression())) {
    return layoutError(LayoutErrorCode::invalidConstraint,
                       "The constraint holds a number that is not finite: " + nameOf(constraint));
  }
  Record record{constraint, {}, {}, 1, constraint.expression().constant};
  Row row = createRow(record);
  Symbol subject = chooseSubject(row, record);
  if (!subject.isValid() && allDummies(row)) {
    if (!nearZero(row.constant()))
      return unsatisfiable(constraint);
    subject = record.marker;  // redundant with what is there already
  }
  if (subject.isValid()) {
    row.solveFor(subject);
    substitute(subject, row);
    rows_.emplace(subject, std::move(row));
  } else {
    const auto rowsBefore = rows_;
    const auto objectiveBefore = objective_;
    if (!addWithArtificialVariable(row)) {
      rows_ = rowsBefore;
      objective_ = objectiveBefore;
      return unsatisfiable(constraint);
    }
  }
  records_.emplace(constraint.identity(), record);
  countUses(constraint, 1);
  if (Failure failure = optimize(objectiveLevels())) {
    removeConstraint(constraint);
    return failure;
  }
  return std::nullopt;
}

Solver::Failure Solver::removeConstraint(const Constraint& constraint) {
  auto it = records_.find(constraint.identity());
  if (it == records_.end()) {
    return layoutError(LayoutErrorCode::unknownConstraint,
                       "The constraint was not added: " + nameOf(constraint));
  }
  const Record record = it->second;
  records_.erase(it);
  removeFromObjective(record.marker, constraint.priority());
  removeFromObjective(record.other, constraint.priority());
  auto level = objective_.find(constraint.priority());
  if (level != objective_.end() && level->second.cells().empty())
    objective_.erase(level);
  if (!rows_.erase(record.marker)) {
    const Symbol leaving = chooseMarkerLeaving(record.marker);
    if (leaving.isValid()) {
      auto node = rows_.extract(leaving);
      Row row = std::move(node.mapped());
      row.solveFor(leaving, record.marker);
      substitute(record.marker, row);
    }
  }
  countUses(constraint, -1);
  Failure failure = optimize(objectiveLevels());
  return failure;
}

bool Solver::hasConstraint(const Constraint& constraint) const {
  return records_.count(constraint.identity()) != 0;
}

std::optional<double> Solver::constantOf(const Constraint& constraint) const {
  auto it = records_.find(constraint.identity());
  if (it == records_.end())
    return std::nullopt;
  return it->second.constant;
}

Solver::Failure Solver::setConstant(const Constraint& constraint, double constant) {
  auto it = records_.find(constraint.identity());
  if (it == records_.end()) {
    return layoutError(LayoutErrorCode::unknownConstraint,
                       "The constraint was not added: " + nameOf(constraint));
  }
  if (!std::isfinite(constant)) {
    return layoutError(LayoutErrorCode::invalidConstraint,
                       "A constant must be finite: " + nameOf(constraint));
  }
  Record& record = it->second;
  const double delta = constant - record.constant;
  if (delta == 0)
    return std::nullopt;
  const bool consistent = shiftMarker(record, delta);
  if (!consistent || dualOptimize()) {
    shiftMarker(record, -delta);
    dualOptimize();
    return unsatisfiable(constraint);
  }
  record.constant = constant;
  return std::nullopt;
}

Solver::Failure Solver::addEditVariable(const Variable& variable, float priority) {
  if (edits_.count(variable.id())) {
    return layoutError(LayoutErrorCode::duplicateConstraint,
                       "The variable is already being edited: " + variable.name());
  }
  if (!isValidPriority(priority) || priority >= priority::required) {
    return layoutError(LayoutErrorCode::invalidPriority,
                       "An edit variable needs a priority from 1 to 999: " + variable.name());
  }
  Constraint constraint(Expression(variable) - value(variable), Relation::equal, priority,
                        "edit of " + variable.name());
  if (Failure failure = addConstraint(constraint))
    return failure;
  edits_.emplace(variable.id(), constraint);
  return std::nullopt;
}

Solver::Failure Solver::removeEditVariable(const Variable& variable) {
  auto it = edits_.find(variable.id());
  if (it == edits_.end()) {
    return layoutError(LayoutErrorCode::unknownEditVariable,
                       "The variable is not being edited: " + variable.name());
  }
  const Constraint constraint = it->second;
  edits_.erase(it);
  return removeConstraint(constraint);
}

bool Solver::hasEditVariable(const Variable& variable) const {
  return edits_.count(variable.id()) != 0;
}

Solver::Failure Solver::suggestValue(const Variable& variable, double value) {
  auto it = edits_.find(variable.id());
  if (it == edits_.end()) {
    return layoutError(LayoutErrorCode::unknownEditVariable,
                       "The variable is not being edited: " + variable.name());
  }
  return setConstant(it->second, -value);
}

Symbol Solver::symbolFor(const Variable& variable) {
  auto [it, inserted] = variables_.try_emplace(variable.id(), VariableEntry{variable, {}, 0});
  if (inserted)
    it->second.symbol = newSymbol(Symbol::Kind::external);
  return it->second.symbol;
}

// Builds the constraint's equation over the current parametric symbols, with its marker (and, for
// one below required, its error terms, which enter the objective at the constraint's priority).
Row Solver::createRow(Record& record) {
  const Constraint& constraint = record.constraint;
  Row row(record.constant);
  for (const Term& term : constraint.expression().terms) {
    if (nearZero(term.coefficient))
      continue;
    const Symbol symbol = symbolFor(term.variable);
    auto basic = rows_.find(symbol);
    if (basic != rows_.end()) {
      row.insert(basic->second, term.coefficient);
    } else {
      row.insert(symbol, term.coefficient);
    }
  }
  const float priority = constraint.priority();
  if (constraint.relation() == Relation::equal) {
    if (constraint.isRequired()) {
      record.marker = newSymbol(Symbol::Kind::dummy);
      row.insert(record.marker, 1);
    } else {
      record.marker = newSymbol(Symbol::Kind::error);
      record.other = newSymbol(Symbol::Kind::error);
      record.markerSign = -1;
      row.insert(record.marker, -1);
      row.insert(record.other, 1);
      objective_[priority].insert(record.marker, 1);
      objective_[priority].insert(record.other, 1);
    }
  } else {
    const double sign = constraint.relation() == Relation::lessThanOrEqual ? 1 : -1;
    record.marker = newSymbol(Symbol::Kind::slack);
    record.markerSign = sign;
    row.insert(record.marker, sign);
    if (!constraint.isRequired()) {
      record.other = newSymbol(Symbol::Kind::error);
      row.insert(record.other, -sign);
      objective_[priority].insert(record.other, 1);
    }
  }
  if (row.constant() < 0)
    row.reverseSign();
  return row;
}

Symbol Solver::chooseSubject(const Row& row, const Record& record) const {
  for (const Row::Cell& cell : row.cells()) {
    if (cell.symbol.kind == Symbol::Kind::external)
      return cell.symbol;
  }
  for (Symbol own : {record.marker, record.other}) {
    if (own.isPivotable() && row.coefficientFor(own) < 0)
      return own;
  }
  return {};
}

// Adds a row that has no symbol to solve for by minimising an artificial variable equal to it;
// the row can be met exactly when that minimum is zero.
bool Solver::addWithArtificialVariable(const Row& row) {
  const Symbol artificial = newSymbol(Symbol::Kind::slack);
  rows_.emplace(artificial, row);
  artificial_ = row;
  const Failure failure = optimize({&*artificial_});
  const bool satisfied = !failure && nearZero(artificial_->constant());
  artificial_.reset();
  if (!satisfied)
    return false;
  auto it = rows_.find(artificial);
  if (it != rows_.end()) {
    Row basic = std::move(it->second);
    rows_.erase(it);
    if (!basic.cells().empty()) {
      Symbol entering;
      for (const Row::Cell& cell : basic.cells()) {
        if (cell.symbol.isPivotable()) {
          entering = cell.symbol;
          break;
        }
      }
      if (!entering.isValid())
        return false;
      basic.solveFor(artificial, entering);
      substitute(entering, basic);
      rows_.emplace(entering, std::move(basic));
    }
  }
  for (auto& [symbol, r] : rows_)
    r.remove(artificial);
  for (auto& [priority, level] : objective_)
    level.remove(artificial);
  return true;
}

Solver::Failure Solver::optimize(const std::vector<Row*>& objective) {
  for (std::size_t i = 0, limit = iterationLimit(); i < limit; ++i) {
    const Symbol entering = chooseEntering(objective);
    if (!entering.isValid())
      return std::nullopt;
    const Symbol leaving = chooseLeaving(entering);
    if (!leaving.isValid()) {
      return layoutError(LayoutErrorCode::didNotConverge, "The layout objective is unbounded");
    }
    pivot(leaving, entering);
  }
  return layoutError(LayoutErrorCode::didNotConverge, "The layout did not settle");
}

// Restores feasibility after constants changed, keeping the objective optimal.
Solver::Failure Solver::dualOptimize() {
  for (std::size_t i = 0, limit = iterationLimit(); !infeasible_.empty(); ++i) {
    if (i == limit) {
      infeasible_.clear();
      return layoutError(LayoutErrorCode::didNotConverge, "The layout did not settle");
    }
    const Symbol leaving = infeasible_.back();
    infeasible_.pop_back();
    auto it = rows_.find(leaving);
    if (it == rows_.end() || it->second.constant() >= -epsilon)
      continue;
    const Symbol entering = chooseDualEntering(it->second);
    if (!entering.isValid()) {
      infeasible_.clear();
      return layoutError(LayoutErrorCode::unsatisfiableConstraint, "No feasible layout");
    }
    pivot(leaving, entering);
  }
  return std::nullopt;
}

// The lowest-id symbol that improves the objective (Bland's rule, so the simplex cannot cycle).
Symbol Solver::chooseEntering(const std::vector<Row*>& objective) const {
  Symbol best;
  for (std::size_t level = 0; level < objective.size(); ++level) {
    for (const Row::Cell& cell : objective[level]->cells()) {
      if (cell.coefficient >= -epsilon || cell.symbol.kind == Symbol::Kind::dummy)
        continue;
      if (best.isValid() && best.id < cell.symbol.id)
        break;
      bool decidedHigher = false;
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

Symbol Solver::chooseDualEntering(const Row& row) const {
  Symbol best;
  std::vector<double> bestRatio;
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

Symbol Solver::chooseLeaving(Symbol entering) const {
  Symbol best;
  double bestRatio = 0;
  for (const auto& [basic, row] : rows_) {
    if (basic.kind == Symbol::Kind::external)
      continue;
    const double coefficient = row.coefficientFor(entering);
    if (coefficient >= 0)
      continue;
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
Symbol Solver::chooseMarkerLeaving(Symbol marker) const {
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

void Solver::pivot(Symbol leaving, Symbol entering) {
  auto node = rows_.extract(leaving);
  Row row = std::move(node.mapped());
  row.solveFor(leaving, entering);
  substitute(entering, row);
  rows_.emplace(entering, std::move(row));
}

void Solver::substitute(Symbol symbol, const Row& row) {
  for (auto& [basic, other] : rows_) {
    if (other.substitute(symbol, row) && basic.isRestricted() && other.constant() < -epsilon) {
      infeasible_.push_back(basic);
    }
  }
  for (auto& [priority, level] : objective_)
    level.substitute(symbol, row);
  if (artificial_)
    artificial_->substitute(symbol, row);
}

// Moves a constraint's constant by delta: the marker absorbs the change, so only constants of
// the tableau move. Tells false when a required equality can no longer hold.
bool Solver::shiftMarker(const Record& record, double delta) {
  // The new marker equals the old one minus delta / markerSign (the sign is 1 or -1).
  const double shift = delta * record.markerSign;
  infeasible_.clear();
  bool consistent = true;
  auto note = [&](Symbol basic, const Row& row) {
    if (basic.kind == Symbol::Kind::dummy) {
      consistent = consistent && nearZero(row.constant());
    } else if (basic.isRestricted() && row.constant() < -epsilon) {
      infeasible_.push_back(basic);
    }
  };
  auto own = rows_.find(record.marker);
  if (own != rows_.end()) {
    own->second.addToConstant(-shift);
    note(record.marker, own->second);
    return consistent;
  }
  for (auto& [basic, row] : rows_) {
    const double coefficient = row.coefficientFor(record.marker);
    if (coefficient == 0)
      continue;
    row.addToConstant(coefficient * shift);
    note(basic, row);
  }
  return consistent;
}

void Solver::removeFromObjective(Symbol symbol, float priority) {
  if (symbol.kind != Symbol::Kind::error)
    return;
  auto level = objective_.find(priority);
  if (level == objective_.end())
    return;
  auto basic = rows_.find(symbol);
  if (basic != rows_.end()) {
    level->second.insert(basic->second, -1);
  } else {
    level->second.insert(symbol, -1);
  }
}

std::vector<Row*> Solver::objectiveLevels() {
  std::vector<Row*> levels;
  levels.reserve(objective_.size());
  for (auto& [priority, level] : objective_)
    levels.push_back(&level);
  return levels;
}

void Solver::countUses(const Constraint& constraint, int delta) {
  for (const Term& term : constraint.expression().terms) {
    if (nearZero(term.coefficient))
      continue;
    auto it = variables_.find(term.variable.id());
    if (it == variables_.end())
      continue;
    it->second.uses += delta;
    if (it->second.uses > 0)
      continue;
    // An unused variable's row only defines it; dropping the row drops the variable.
    rows_.erase(it->second.symbol);
    variables_.erase(it);
  }
}

double Solver::value(const Variable& variable) const {
  auto entry = variables_.find(variable.id());
  if (entry == variables_.end())
    return 0;
  auto row = rows_.find(entry->second.symbol);
  return row == rows_.end() ? 0.0 : row->second.constant();
}

}  // namespace platform::ui::layout
