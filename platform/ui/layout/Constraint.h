/*
 * Defines how a linear constraint relates to zero, and an immutable constraint that is cheap to
 * copy. Its copies share one record, so equality and the solver's identity follow that record and
 * not the field values.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/layout/Expression.h"
#include "platform/ui/layout/Priority.h"

namespace platform::ui::layout {

enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// "expression relation 0" at a priority; copies are the same constraint to the solver.
class Constraint {
 public:
  Constraint(Expression expression, Relation relation, float priority = priority::required,
             std::string label = {});

  const Expression& expression() const { return data_->expression; }
  Relation relation() const { return data_->relation; }
  float priority() const { return data_->priority; }
  bool isRequired() const { return data_->priority >= priority::required; }
  // Names the constraint in diagnostics.
  const std::string& label() const { return data_->label; }

  // Two constraints built from identical arguments still compare unequal; only copies of one
  // constraint compare equal.
  friend bool operator==(const Constraint& a, const Constraint& b) { return a.data_ == b.data_; }

 private:
  friend class Solver;
  struct Data {
    Expression expression;
    Relation relation;
    float priority;
    std::string label;
  };
  const Data* identity() const { return data_.get(); }

  std::shared_ptr<const Data> data_;
};

}  // namespace platform::ui::layout
