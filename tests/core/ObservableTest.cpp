/*
 * Tests Observable. bind replaces any earlier listener and calls the new one at once with the
 * current value. setValue notifies on every assignment, including one made from inside a listener.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Observable.h"

using kandorell::Observable;

TEST(Observable, BindingCallsTheListenerAtOnceWithTheCurrentValue) {
  Observable<std::optional<int>> holder(std::nullopt);
  std::vector<std::optional<int>> seen;
  holder.bind([&](const std::optional<int>& value) { seen.push_back(value); });
  EXPECT_EQ(seen, (std::vector<std::optional<int>>{std::nullopt}));
  holder.setValue(3);
  // An equal value still notifies.
  holder.setValue(3);
  EXPECT_EQ(seen, (std::vector<std::optional<int>>{std::nullopt, 3, 3}))
      << "every assignment notifies, an equal one too";
}

TEST(Observable, ASecondListenerReplacesTheFirst) {
  Observable<int> holder(1);
  int first = 0;
  int second = 0;
  holder.bind([&](const int&) { ++first; });
  holder.bind([&](const int&) { ++second; });
  holder.setValue(2);
  EXPECT_EQ(first, 1);
  // The first listener saw only its own bind; the second saw its bind and then the assignment.
  EXPECT_EQ(second, 2);
}

TEST(Observable, AListenerMayAssignAgain) {
  Observable<int> holder(0);
  std::vector<int> seen;
  holder.bind([&](const int& value) {
    seen.push_back(value);
    if (value == 1)
      holder.setValue(2);
  });
  holder.setValue(1);
  // The nested assignment is delivered inside the outer call, before that call returns.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(holder.value(), 2);
}

TEST(Observable, AListenerThatBindsAnotherRunsToItsEnd) {
  Observable<int> holder(0);
  // Too long for the small-string buffer, so it lives on the heap with the listener.
  const std::string note(48, 'n');
  std::vector<std::string> ran;
  holder.bind([&holder, &ran, note](const int& value) {
    if (value == 0)
      return;
    holder.bind([&ran](const int&) { ran.push_back("replacement"); });
    ran.push_back(note);
  });
  holder.setValue(1);
  // Binding from inside a listener calls the replacement at once. The old closure then carries on
  // and reads its captured copy, so that copy must not have been freed yet.
  EXPECT_EQ(ran, (std::vector<std::string>{"replacement", note}));
}
