/*
 * Wraps the Tableau with bookkeeping. Each added constraint gets a Record keyed by its identity,
 * holding its marker and error symbols and its current constant; each mentioned variable gets an
 * external symbol with a use count; edit variables are stored as ordinary non-required equality
 * constraints. addConstraint builds a row, picks a subject or falls back to an artificial symbol,
 * then optimizes and removes the constraint again if that fails. setConstant moves only the marker
 * and runs dualOptimize, and suggestValue goes through it.
 */
#include "platform/ui/layout/Solver.h"

#include <cmath>

#include "platform/ui/layout/LayoutError.h"

namespace platform::ui::layout {

namespace {

std::string nameOf(const Constraint& constraint) {
  return constraint.label().empty() ? std::string("<unnamed constraint>") : constraint.label();
}

// Labels the message with the constraint's label, or a placeholder when the label is empty.
foundation::Error unsatisfiable(const Constraint& constraint) {
  return layoutError(
      LayoutErrorCode::unsatisfiableConstraint,
      "Unable to simultaneously satisfy constraints; breaking " + nameOf(constraint));
}

// Rejects NaN or infinity in the constant or in any coefficient before they can enter the tableau
// arithmetic.
bool isFinite(const Expression& expression) {
  if (!std::isfinite(expression.constant))
    return false;
  for (const Term& term : expression.terms) {
    if (!std::isfinite(term.coefficient))
      return false;
  }
  return true;
}

// True for an empty row as well.
bool allDummies(const Row& row) {
  for (const Row::Cell& cell : row.cells()) {
    if (cell.symbol.kind != Symbol::Kind::dummy)
      return false;
  }
  return true;
}

}  // namespace

Solver::Failure Solver::addConstraint(const Constraint& constraint) {
  // Duplicates are detected by constraint.identity(), not by comparing expressions.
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
  // markerSign starts at 1 and the constant is copied from the expression; createRow fills in the
  // marker, other and sign.
  Record record{constraint, {}, {}, 1, constraint.expression().constant};
  Row row = createRow(record);
  Symbol subject = chooseSubject(row, record);
  // With no usable subject and only dummies left, the row reads "0 = constant + dummies". A
  // nonzero constant is a contradiction among required equalities, e.g. a constraint whose terms
  // all cancel but whose constant is 5; a zero constant makes the row redundant, so its dummy
  // marker becomes basic.
  if (!subject.isValid() && allDummies(row)) {
    if (!nearZero(row.constant()))
      return unsatisfiable(constraint);
    subject = record.marker;  // redundant with what is there already
  }
  if (subject.isValid()) {
    tableau_.addSolved(std::move(row), subject);
  } else if (!tableau_.addWithArtificial(row, newSymbol(Symbol::Kind::slack))) {
    return unsatisfiable(constraint);
  }
  // The record and the use counts are added only once the row is in the tableau, so the early
  // returns leave neither behind.
  records_.emplace(constraint.identity(), record);
  countUses(constraint, 1);
  // removeConstraint undoes the record, objective terms, marker row and use counts before the
  // failure is returned.
  if (Failure failure = tableau_.optimize()) {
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
  // Copied because erasing the entry invalidates the iterator and the reference.
  const Record record = it->second;
  records_.erase(it);
  // Takes the error symbols out of the objective at this priority and drops that objective if
  // nothing is left, before the marker's row is removed from the tableau.
  tableau_.removeFromObjective(record.marker, constraint.priority());
  tableau_.removeFromObjective(record.other, constraint.priority());
  tableau_.dropObjectiveIfEmpty(constraint.priority());
  tableau_.removeMarker(record.marker);
  // May erase variables that no remaining constraint mentions.
  countUses(constraint, -1);
  return tableau_.optimize();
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
  // The marker absorbs the change: the new marker is the old one minus delta / markerSign.
  const double shift = delta * record.markerSign;
  // For example, a non-required equality (markerSign -1) whose constant goes from 10 to 15 gets a
  // shift of -5. If shiftMarker reports inconsistency or dualOptimize fails, the shift is reversed
  // and dualOptimize is run again, and record.constant keeps its old value.
  const bool consistent = tableau_.shiftMarker(record.marker, shift);
  if (!consistent || tableau_.dualOptimize()) {
    tableau_.shiftMarker(record.marker, -shift);
    tableau_.dualOptimize();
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
  // Edits must yield to required constraints, so priority 1000 is rejected while 999 is accepted.
  if (!isValidPriority(priority) || priority >= priority::required) {
    return layoutError(LayoutErrorCode::invalidPriority,
                       "An edit variable needs a priority from 1 to 999: " + variable.name());
  }
  // The equation "variable - current value = 0" holds the variable where it already is, so adding
  // the edit does not move the solution.
  Constraint constraint(Expression(variable) - value(variable), Relation::equal, priority,
                        "edit of " + variable.name());
  if (Failure failure = addConstraint(constraint))
    return failure;
  // Stored only after addConstraint succeeds, so a failed add leaves no edit behind.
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
  // The constant -value makes the edit read "variable - value = 0"; suggesting 40 gives constant
  // -40.
  return setConstant(it->second, -value);
}

Symbol Solver::symbolFor(const Variable& variable) {
  // The first mention creates an external symbol with zero uses; countUses raises the count after
  // the constraint is recorded.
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
    // Near-zero coefficients are skipped here and in countUses alike, so use counts match the
    // symbols the row actually holds.
    if (nearZero(term.coefficient))
      continue;
    const Symbol symbol = symbolFor(term.variable);
    // A variable that is already basic is replaced by its row, so the new row mentions only
    // parametric symbols.
    if (const Row* basic = tableau_.rowFor(symbol)) {
      row.insert(*basic, term.coefficient);
    } else {
      row.insert(symbol, term.coefficient);
    }
  }
  const float priority = constraint.priority();
  // A required equality gets a dummy marker with coefficient +1. A non-required one gets two error
  // symbols at -1 and +1, both in the objective, so a deviation in either direction costs at this
  // priority.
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
      tableau_.objective(priority).insert(record.marker, 1);
      tableau_.objective(priority).insert(record.other, 1);
    }
  } else {
    // An inequality gets a slack marker: "expression + s = 0" with s >= 0 keeps the expression <=
    // 0, and a coefficient of -1 keeps it >= 0. A non-required one also gets an error with the
    // opposite sign, which lets the bound be broken at a cost.
    const double sign = constraint.relation() == Relation::lessThanOrEqual ? 1 : -1;
    record.marker = newSymbol(Symbol::Kind::slack);
    record.markerSign = sign;
    row.insert(record.marker, sign);
    if (!constraint.isRequired()) {
      record.other = newSymbol(Symbol::Kind::error);
      row.insert(record.other, -sign);
      tableau_.objective(priority).insert(record.other, 1);
    }
  }
  // Negating both sides keeps "0 = row" true and makes the constant nonnegative.
  if (row.constant() < 0)
    row.reverseSign();
  return row;
}

Symbol Solver::chooseSubject(const Row& row, const Record& record) const {
  // External symbols come first; cells are sorted, so the one with the lowest id wins.
  for (const Row::Cell& cell : row.cells()) {
    if (cell.symbol.kind == Symbol::Kind::external)
      return cell.symbol;
  }
  // A pivotable own symbol with a negative coefficient k solves to (constant + rest) / |k|, which
  // is nonnegative because the constant is.
  for (Symbol own : {record.marker, record.other}) {
    if (own.isPivotable() && row.coefficientFor(own) < 0)
      return own;
  }
  // An invalid symbol sends the caller to the dummy check or the artificial-symbol path.
  return {};
}

void Solver::countUses(const Constraint& constraint, int delta) {
  for (const Term& term : constraint.expression().terms) {
    if (nearZero(term.coefficient))
      continue;
    auto it = variables_.find(term.variable.id());
    if (it == variables_.end())
      continue;
    it->second.uses += delta;
    // At zero uses the variable's row and entry are dropped, and a later mention creates a fresh
    // symbol.
    if (it->second.uses > 0)
      continue;
    // An unused variable's row only defines it; dropping the row drops the variable.
    tableau_.eraseRow(it->second.symbol);
    variables_.erase(it);
  }
}

double Solver::value(const Variable& variable) const {
  auto entry = variables_.find(variable.id());
  // A variable no constraint mentions reads 0.
  if (entry == variables_.end())
    return 0;
  return tableau_.valueOf(entry->second.symbol);
}

}  // namespace platform::ui::layout
