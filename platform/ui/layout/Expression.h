#pragma once

#include <vector>

#include "platform/ui/layout/Variable.h"

namespace platform::ui::layout {

struct Term {
  Variable variable;
  double coefficient = 1;
};

// A linear expression: a sum of weighted variables plus a constant.
struct Expression {
  std::vector<Term> terms;
  double constant = 0;

  Expression() = default;
  Expression(double value) : constant(value) {}
  Expression(const Variable& variable) : terms{{variable, 1}} {}
};

Expression operator*(double factor, Expression e);
Expression operator+(Expression a, const Expression& b);
Expression operator-(Expression a, const Expression& b);

}  // namespace platform::ui::layout
