#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/layout/Constraint.h"
#include "platform/ui/layout/Row.h"
#include "platform/ui/layout/Symbol.h"
#include "platform/ui/layout/Tableau.h"

namespace platform::ui::layout {

// An incremental simplex solver for linear equalities and inequalities at priorities. Required
// constraints hold exactly; the others are met as far as they can be, a higher priority winning
// over any amount of lower ones. Every change re-solves at once, starting from the last solution.
class Solver {
 public:
  using Failure = std::optional<foundation::Error>;

  // Fails, leaving the system as it was, when a required constraint cannot be met together with
  // the ones already added.
  Failure addConstraint(const Constraint& constraint);
  Failure removeConstraint(const Constraint& constraint);
  bool hasConstraint(const Constraint& constraint) const;
  // Replaces the constant of an added constraint's expression and re-solves from the current
  // solution. A change that would break a required constraint is undone and reported.
  Failure setConstant(const Constraint& constraint, double constant);
  // The constant the solver currently uses for the constraint, if it was added.
  std::optional<double> constantOf(const Constraint& constraint) const;

  // An edit variable is held at a suggested value with a priority below required.
  Failure addEditVariable(const Variable& variable, float priority);
  Failure removeEditVariable(const Variable& variable);
  bool hasEditVariable(const Variable& variable) const;
  Failure suggestValue(const Variable& variable, double value);

  // The variable's value in the current solution; 0 for a variable no constraint mentions.
  double value(const Variable& variable) const;

 private:
  struct Record {
    Constraint constraint;
    Symbol marker;
    Symbol other;
    double markerSign = 1;  // coefficient of the marker in the constraint's own equation
    double constant = 0;
  };
  struct VariableEntry {
    Variable variable;
    Symbol symbol;
    int uses = 0;
  };

  Symbol newSymbol(Symbol::Kind kind) { return Symbol{nextId_++, kind}; }
  Symbol symbolFor(const Variable& variable);
  Row createRow(Record& record);
  Symbol chooseSubject(const Row& row, const Record& record) const;
  void countUses(const Constraint& constraint, int delta);

  std::unordered_map<const void*, Record> records_;
  std::unordered_map<const void*, VariableEntry> variables_;
  std::unordered_map<const void*, Constraint> edits_;
  Tableau tableau_;
  std::uint32_t nextId_ = 1;
};

}  // namespace platform::ui::layout
