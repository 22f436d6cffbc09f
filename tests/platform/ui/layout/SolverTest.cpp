/*
 * Tests the constraint solver through its public calls: a table of small systems with known
 * answers, error reporting, and two randomized checks that compare an incrementally changed solver
 * with one built afresh. Each constraint is an expression related to zero, so the helpers below
 * only choose the relation and the priority. addConstraint, removeConstraint, setConstant and the
 * edit-variable calls return an error value that is empty on success, which is why successes are
 * checked with EXPECT_FALSE. The tests read value() straight after each change, with no separate
 * solve step in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/layout/LayoutError.h"
#include "platform/ui/layout/Solver.h"

using namespace platform::ui::layout;

namespace {

// Three named variables shared by a case's build function and the assertions that read them back.
struct Vars {
  Variable x{"x"}, y{"y"}, z{"z"};
};

// Builds expression == 0, so eq(v.x - 10) asks for x = 10. Priority defaults to required, and the
// label shows up in an unsatisfiable-constraint message, as a later test checks.
Constraint eq(Expression e, float p = priority::required, std::string label = {}) {
  return Constraint(std::move(e), Relation::equal, p, std::move(label));
}
// expression <= 0, so le(v.x - 20) means x <= 20.
Constraint le(Expression e, float p = priority::required) {
  return Constraint(std::move(e), Relation::lessThanOrEqual, p);
}
// expression >= 0, so ge(v.y - v.x) means y >= x.
Constraint ge(Expression e, float p = priority::required) {
  return Constraint(std::move(e), Relation::greaterThanOrEqual, p);
}

// One table row: build adds constraints, and may assert along the way, then x, y and z must match
// within 1e-9. Rows that never mention z expect it at 0.
struct SystemCase {
  std::string name;
  std::function<void(Solver&, Vars&)> build;
  double x, y, z;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const SystemCase& c, std::ostream* os) {
  *os << c.name;
}

// Addition succeeds when the returned error is empty.
void expectAdded(Solver& solver, const Constraint& c) {
  EXPECT_FALSE(solver.addConstraint(c));
}

}  // namespace

class SmallSystem : public testing::TestWithParam<SystemCase> {};

TEST_P(SmallSystem, Solves) {
  Solver solver;
  Vars v;
  GetParam().build(solver, v);
  EXPECT_NEAR(solver.value(v.x), GetParam().x, 1e-9);
  EXPECT_NEAR(solver.value(v.y), GetParam().y, 1e-9);
  EXPECT_NEAR(solver.value(v.z), GetParam().z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmallSystem,
    testing::Values(SystemCase{"equalities",
                               [](Solver& s, Vars& v) {
                                 // x = 10, y = x + 5 = 15, z = (10 + 15) / 2 = 12.5.
                                 expectAdded(s, eq(v.x - 10));
                                 expectAdded(s, eq(v.y - v.x - 5));
                                 expectAdded(s, eq(v.z - 0.5 * (v.x + v.y)));
                               },
                               10, 15, 12.5},
                    SystemCase{"inequalityBoundsAPreference",
                               [](Solver& s, Vars& v) {
                                 // x is held to [10, 20] and a weak pull toward 50 takes it to the
                                 // top, 20. y must be at least x while it prefers 0, so y stops at
                                 // 20.
                                 expectAdded(s, ge(v.x - 10));
                                 expectAdded(s, le(v.x - 20));
                                 expectAdded(s, eq(v.x - 50, priority::defaultLow));
                                 expectAdded(s, ge(v.y - v.x));
                                 expectAdded(s, eq(Expression(v.y), priority::defaultLow));
                               },
                               20, 20, 0},
                    SystemCase{"higherPriorityWinsOverManyLower",
                               [](Solver& s, Vars& v) {
                                 // One defaultHigh pull to 0 beats five defaultLow pulls to 100,
                                 // so x = 0. Likewise a single priority-251 y = 7 beats two
                                 // identical priority-250 y = 3, so y = 7. Both lower duplicates
                                 // are still accepted.
                                 expectAdded(s, eq(Expression(v.x), priority::defaultHigh));
                                 for (int i = 0; i < 5; ++i)
                                   expectAdded(s, eq(v.x - 100, priority::defaultLow));
                                 expectAdded(s, eq(v.y - 7, 251));
                                 expectAdded(s, eq(v.y - 3, 250));
                                 expectAdded(s, eq(v.y - 3, 250));
                               },
                               0, 7, 0},
                    SystemCase{"redundantConstraintsAreAccepted",
                               [](Solver& s, Vars& v) {
                                 // Repeating x = 10, and restating y = 10 through y = x, are
                                 // consistent, so all of them are accepted. z <= min(x, y) = 10
                                 // caps the weak pull toward 99, giving z = 10.
                                 expectAdded(s, eq(v.x - 10));
                                 expectAdded(s, eq(v.x - 10));
                                 expectAdded(s, eq(v.y - v.x));
                                 expectAdded(s, eq(v.y - 10));
                                 expectAdded(s, le(v.z - v.y));
                                 expectAdded(s, le(v.z - v.x));
                                 expectAdded(s, eq(v.z - 99, 1));
                               },
                               10, 10, 10},
                    SystemCase{"removalFreesTheVariable",
                               [](Solver& s, Vars& v) {
                                 // While the pin holds x at 10, the defaultLow x = 30 loses.
                                 // Removing the pin lets x reach 30, and y, bounded only by y >=
                                 // x, comes out at 30.
                                 const Constraint pin = eq(v.x - 10);
                                 expectAdded(s, pin);
                                 expectAdded(s, eq(v.x - 30, priority::defaultLow));
                                 expectAdded(s, ge(v.y - v.x));
                                 EXPECT_EQ(s.value(v.x), 10);
                                 EXPECT_FALSE(s.removeConstraint(pin));
                                 EXPECT_FALSE(s.hasConstraint(pin));
                               },
                               30, 30, 0},
                    SystemCase{"editedConstantsResolve",
                               [](Solver& s, Vars& v) {
                                 // x >= 10 against a weak x = 0 gives x = 10 and y = 11. Setting
                                 // the constant to -40 makes the floor x - 40 >= 0, so x = 40 and
                                 // y = 41. Setting it to 5 makes it x + 5 >= 0, so the weak pull
                                 // wins with x = 0 and y = 1.
                                 const Constraint floor = ge(v.x - 10);
                                 expectAdded(s, floor);
                                 expectAdded(s, eq(Expression(v.x), priority::defaultLow));
                                 expectAdded(s, eq(v.y - v.x - 1));
                                 EXPECT_FALSE(s.setConstant(floor, -40));
                                 EXPECT_EQ(s.value(v.y), 41);
                                 EXPECT_FALSE(s.setConstant(floor, 5));
                                 EXPECT_EQ(s.constantOf(floor), 5);
                               },
                               0, 1, 0},
                    SystemCase{"editVariableFollowsSuggestionsWithinBounds",
                               [](Solver& s, Vars& v) {
                                 // z = 2x with x <= 30. Making x editable at priority 999 and
                                 // suggesting 5 gives z = 10. Suggesting 40 is accepted, but the
                                 // required bound caps x at 30, so z = 60 and the later y = x
                                 // gives 30.
                                 expectAdded(s, le(v.x - 30));
                                 expectAdded(s, eq(v.z - 2 * Expression(v.x)));
                                 EXPECT_FALSE(s.addEditVariable(v.x, 999));
                                 EXPECT_FALSE(s.suggestValue(v.x, 5));
                                 EXPECT_EQ(s.value(v.z), 10);
                                 EXPECT_FALSE(s.suggestValue(v.x, 40));
                                 expectAdded(s, eq(v.y - v.x));
                               },
                               30, 30, 60}),
    [](const testing::TestParamInfo<SystemCase>& info) { return info.param.name; });

// A second required equality on x conflicts with x = 10. It is refused with an
// unsatisfiable-constraint error in the layout domain whose message carries the constraint's
// label, and x keeps its value.
TEST(Solver, ReportsAnUnsatisfiablePairByNameAndKeepsTheSolution) {
  Solver solver;
  Vars v;
  ASSERT_FALSE(solver.addConstraint(eq(v.x - 10)));
  auto error = solver.addConstraint(eq(v.x - 20, priority::required, "x == 20"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain, layoutErrorDomain);
  EXPECT_EQ(error->code, static_cast<int>(LayoutErrorCode::unsatisfiableConstraint));
  EXPECT_NE(error->localizedDescription.find("x == 20"), std::string::npos);
  EXPECT_EQ(solver.value(v.x), 10);

  // Conflicting inequalities take the artificial-variable path; the system is left intact.
  ASSERT_FALSE(solver.addConstraint(ge(v.y - 10)));
  ASSERT_FALSE(solver.addConstraint(eq(v.y - 12, priority::defaultLow)));
  const Constraint tooLow = le(v.y - 5);
  // y >= 10 and y <= 5 cannot both hold, so the add fails, the constraint is not kept, and y stays
  // at its preferred 12.
  EXPECT_TRUE(solver.addConstraint(tooLow));
  EXPECT_FALSE(solver.hasConstraint(tooLow));
  EXPECT_EQ(solver.value(v.y), 12);
  // A compatible bound still applies afterwards: y <= 11 pulls y down from 12 to 11.
  ASSERT_FALSE(solver.addConstraint(le(v.y - 11)));
  EXPECT_EQ(solver.value(v.y), 11);
}

// x in [10, 20] with a weak pull toward 100 sits at 20.
TEST(Solver, UndoesAConstantChangeThatBreaksARequiredConstraint) {
  Solver solver;
  Vars v;
  const Constraint ceiling = le(v.x - 20);
  ASSERT_FALSE(solver.addConstraint(ge(v.x - 10)));
  ASSERT_FALSE(solver.addConstraint(ceiling));
  ASSERT_FALSE(solver.addConstraint(eq(v.x - 100, priority::defaultLow)));
  EXPECT_EQ(solver.value(v.x), 20);
  // Constant -5 would make the ceiling x <= 5, below the floor of 10, so the change is refused and
  // both the old constant -20 and x = 20 remain. Constant -15 then gives x <= 15, so x = 15.
  EXPECT_TRUE(solver.setConstant(ceiling, -5));
  EXPECT_EQ(solver.constantOf(ceiling), -20);
  EXPECT_EQ(solver.value(v.x), 20);
  EXPECT_FALSE(solver.setConstant(ceiling, -15));
  EXPECT_EQ(solver.value(v.x), 15);

  const Constraint pinned = eq(v.y - 3);
  // y - x + 12 = 0 gives y = 15 - 12 = 3. Changing pinned to y = 4 contradicts this, so that
  // change is refused and y stays 3.
  ASSERT_FALSE(solver.addConstraint(eq(v.y - v.x + 12)));
  ASSERT_FALSE(solver.addConstraint(pinned));  // redundant: 15 - 12
  EXPECT_TRUE(solver.setConstant(pinned, -4));
  EXPECT_EQ(solver.value(v.y), 3);
}

TEST(Solver, RejectsBadRequestsWithErrors) {
  Solver solver;
  Vars v;
  const Constraint c = eq(v.x - 1);
  // Removing or editing a constraint the solver never received is an unknownConstraint error.
  EXPECT_EQ(solver.removeConstraint(c)->code, static_cast<int>(LayoutErrorCode::unknownConstraint));
  EXPECT_EQ(solver.setConstant(c, 2)->code, static_cast<int>(LayoutErrorCode::unknownConstraint));
  ASSERT_FALSE(solver.addConstraint(c));
  // Adding the same constraint a second time is a duplicate.
  EXPECT_EQ(solver.addConstraint(c)->code, static_cast<int>(LayoutErrorCode::duplicateConstraint));
  // A NaN constant is refused.
  EXPECT_TRUE(solver.setConstant(c, std::nan("")));
  // The priorities 0, -3, 1001 and NaN are each refused as invalidPriority.
  for (float p : {0.0f, -3.0f, 1001.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(solver.addConstraint(eq(v.y - 1, p))->code,
              static_cast<int>(LayoutErrorCode::invalidPriority));
  }
  // Each of these is refused: an infinite coefficient, a required edit variable, and suggesting or
  // removing an edit on z, which was never made editable.
  EXPECT_TRUE(solver.addConstraint(eq(std::numeric_limits<double>::infinity() * Expression(v.y))));
  EXPECT_TRUE(solver.addEditVariable(v.y, priority::required));
  EXPECT_TRUE(solver.suggestValue(v.z, 3));
  EXPECT_TRUE(solver.removeEditVariable(v.z));
  // None of the refused requests disturbs the one accepted constraint, x = 1.
  EXPECT_EQ(solver.value(v.x), 1);
}

// Many edits on a chain of boxes give the same answer as solving the final system afresh.
TEST(Solver, IncrementalChangesMatchAFreshSolve) {
  // Forty boxes in a row starting at x = 0, with the last one ending at or before 5000. Each width
  // is at least a minimum (10) and weakly prefers 40. Each box starts at least a gap (8) past the
  // previous one, while a priority-500 pull keeps it flush.
  constexpr int count = 40;
  std::vector<Variable> left, width;
  for (int i = 0; i < count; ++i) {
    left.emplace_back("left" + std::to_string(i));
    width.emplace_back("width" + std::to_string(i));
  }
  std::vector<double> minimumWidth(count, 10), gap(count, 8);
  // build reads minimumWidth and gap by reference, so a second call builds the system from
  // whatever values the random edits left behind.
  auto build = [&](Solver& solver, std::vector<Constraint>& minimums,
                   std::vector<Constraint>& gaps) {
    ASSERT_FALSE(solver.addConstraint(eq(Expression(left[0]))));
    ASSERT_FALSE(solver.addConstraint(le(left[count - 1] + width[count - 1] - 5000)));
    for (int i = 0; i < count; ++i) {
      minimums.push_back(ge(width[i] - minimumWidth[i]));
      ASSERT_FALSE(solver.addConstraint(minimums.back()));
      ASSERT_FALSE(solver.addConstraint(eq(width[i] - 40, priority::defaultLow)));
      if (i == 0)
        continue;
      // gaps[k] belongs to box k + 1 because box 0 has no gap, which is why an edit of gaps[i]
      // records its value in gap[i + 1].
      gaps.push_back(ge(left[i] - left[i - 1] - width[i - 1] - gap[i]));
      ASSERT_FALSE(solver.addConstraint(gaps.back()));
      ASSERT_FALSE(solver.addConstraint(eq(left[i] - left[i - 1] - width[i - 1], 500)));
    }
  };
  Solver incremental;
  std::vector<Constraint> minimums, gaps;
  build(incremental, minimums, gaps);
  std::mt19937 random(7);
  for (int step = 0; step < 200; ++step) {
    // i runs from 0 to 38, within the 39 gap constraints, so minimums[39] is never edited.
    const int i = static_cast<int>(random() % (count - 1));
    if (step % 2) {
      minimumWidth[i] = static_cast<double>(random() % 80);
      // The minimum is the expression's constant, so a minimum of m is set as -m, giving width - m
      // >= 0.
      ASSERT_FALSE(incremental.setConstant(minimums[i], -minimumWidth[i]));
    } else {
      gap[i + 1] = static_cast<double>(random() % 30);
      ASSERT_FALSE(incremental.setConstant(gaps[i], -gap[i + 1]));
    }
  }
  std::vector<double> expected;
  for (int i = 0; i < count; ++i)
    expected.push_back(incremental.value(left[i]));
  Solver fresh;
  std::vector<Constraint> m2, g2;
  // The fresh solver receives the final values all at once. Each left edge must then match the
  // incrementally edited one to within 1e-6.
  build(fresh, m2, g2);
  for (int i = 0; i < count; ++i)
    EXPECT_NEAR(fresh.value(left[i]), expected[i], 1e-6) << i;
}

namespace {

// How far each priority level is from being met: the sum of its constraints' violations.
std::map<float, double> violations(const Solver& solver, const std::vector<Constraint>& all) {
  std::map<float, double> out;
  for (const Constraint& c : all) {
    // Starts from the solver's current constant rather than the expression's own, so constants
    // changed by setConstant are measured too. constantOf is dereferenced, so every constraint
    // passed in must be known to the solver.
    double value = *solver.constantOf(c);
    for (const Term& term : c.expression().terms) {
      value += term.coefficient * solver.value(term.variable);
    }
    // An equality counts |value|, while an inequality counts only its overshoot: a value of 3
    // counts 3 on a <= and 0 on a >=.
    double violation = std::abs(value);
    if (c.relation() == Relation::lessThanOrEqual)
      violation = std::max(0.0, value);
    if (c.relation() == Relation::greaterThanOrEqual)
      violation = std::max(0.0, -value);
    // Keyed by priority, so all constraints of one level add into one total.
    out[c.priority()] += violation;
  }
  return out;
}

}  // namespace

// Random adds, removals and edits: required constraints always hold, failures leave nothing
// behind, and the result is as good, priority by priority, as a fresh solve of the same system.
TEST(Solver, RandomChangesKeepRequiredConstraintsAndStayOptimal) {
  std::vector<Variable> vars;
  for (int i = 0; i < 8; ++i)
    vars.emplace_back("v" + std::to_string(i));
  // Priority levels, coefficients (including 0.5 and negatives) and relations are each drawn at
  // random from these tables.
  const float priorities[] = {priority::required, priority::defaultHigh, priority::defaultLow, 1};
  const double coefficients[] = {1, -1, 0.5, 2};
  const Relation relations[] = {Relation::equal, Relation::lessThanOrEqual,
                                Relation::greaterThanOrEqual};
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Solver solver;
  std::vector<Constraint> added;
  // Half the steps add a random constraint (always when none is held), two in ten remove one, and
  // three in ten change a constant to a value in [-50, 50].
  for (int step = 0; step < 2000; ++step) {
    const int op = pick(10);
    if (op < 5 || added.empty()) {
      // A constant in [-50, 50] plus one to three terms. The same variable can be picked more than
      // once.
      Expression e(static_cast<double>(pick(101) - 50));
      for (int t = 0, terms = 1 + pick(3); t < terms; ++t) {
        e = e + coefficients[pick(4)] * Expression(vars[pick(8)]);
      }
      Constraint c(e, relations[pick(3)], priorities[pick(4)]);
      if (!solver.addConstraint(c)) {
        added.push_back(c);
      } else {
        // Only a required constraint may be refused, and a refused one must leave no trace.
        EXPECT_TRUE(c.isRequired());
        EXPECT_FALSE(solver.hasConstraint(c));
      }
    } else if (op < 7) {
      const int i = pick(static_cast<int>(added.size()));
      // Removing a held constraint must never fail.
      ASSERT_FALSE(solver.removeConstraint(added[i]));
      added.erase(added.begin() + i);
    } else {
      const Constraint& c = added[pick(static_cast<int>(added.size()))];
      const double before = *solver.constantOf(c);
      // A refused constant change must leave the old constant in place.
      if (solver.setConstant(c, static_cast<double>(pick(101) - 50))) {
        EXPECT_EQ(*solver.constantOf(c), before);
      }
    }
    auto now = violations(solver, added);
    // After every step, the held required constraints must be met exactly.
    ASSERT_NEAR(now[priority::required], 0, 1e-6) << "step " << step;
    if (step % 100 != 0)
      continue;
    // On every hundredth step, starting at step 0, the held system is rebuilt with its current
    // constants in a new solver. Each priority level's total violation must equal the new
    // solver's, so the incremental result is no worse at any level.
    Solver fresh;
    std::vector<Constraint> rebuilt;
    for (const Constraint& c : added) {
      Expression e = c.expression();
      e.constant = *solver.constantOf(c);
      rebuilt.emplace_back(e, c.relation(), c.priority());
      // The held required constraints are jointly satisfiable, so each one must add without error
      // here too.
      ASSERT_FALSE(fresh.addConstraint(rebuilt.back()));
    }
    auto expected = violations(fresh, rebuilt);
    for (float p : priorities)
      EXPECT_NEAR(now[p], expected[p], 1e-6) << "step " << step;
  }
}
