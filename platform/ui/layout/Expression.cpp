/*
 * Each operator works on a copy and appends terms without merging them. For example, (x + 2) - (y
 * + 3) gives the terms x·1 and y·-1 with constant -1.
 */
#include "platform/ui/layout/Expression.h"

namespace platform::ui::layout {

Expression operator*(double factor, Expression e) {
  for (Term& term : e.terms)
    term.coefficient *= factor;
  e.constant *= factor;
  return e;
}

Expression operator+(Expression a, const Expression& b) {
  a.terms.insert(a.terms.end(), b.terms.begin(), b.terms.end());
  a.constant += b.constant;
  return a;
}

Expression operator-(Expression a, const Expression& b) {
  return std::move(a) + (-1.0 * b);
}

}  // namespace platform::ui::layout
