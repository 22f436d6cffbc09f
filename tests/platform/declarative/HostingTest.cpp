/*
 * Checks that a hosting controller turns a declarative view into view controllers. Each
 * representable is made and loaded once, becomes a child of the host, and has its view stacked
 * vertically with the default spacing. Also checks that a binding reads and writes through the
 * closures it holds, even when a closure replaces the binding that is running it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/declarative/Binding.h"
#include "platform/declarative/HostingController.h"
#include "platform/declarative/VStack.h"
#include "platform/declarative/ViewControllerRepresentable.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform::declarative {
namespace {

// The tally is held by reference in every representable and controller, so all of them add to the
// test's single count.
struct Counts {
  int made = 0;
  int updated = 0;
  int loaded = 0;
};

class CountingController : public ui::ViewController {
 public:
  explicit CountingController(Counts& counts) : counts_(counts) {}
  void viewDidLoad() override { ++counts_.loaded; }

 private:
  Counts& counts_;
};

// Records each make and update in the shared tally, so the test can see how often the hosting code
// calls each one.
class Counted : public ViewControllerRepresentable<CountingController> {
 public:
  explicit Counted(Counts& counts) : counts_(counts) {}
  std::shared_ptr<CountingController> makeUIViewController(RepresentableContext&) const override {
    ++counts_.made;
    return std::make_shared<CountingController>(counts_);
  }
  void updateUIViewController(CountingController&, RepresentableContext&) const override {
    ++counts_.updated;
  }

 private:
  Counts& counts_;
};

// A composite view: a centred stack of two representables.
class Screen : public DeclarativeView {
 public:
  explicit Screen(Counts& counts) : counts_(counts) {}
  std::shared_ptr<const DeclarativeView> body() const override {
    return std::make_shared<VStack>(
        HorizontalAlignment::center,
        std::vector<std::shared_ptr<const DeclarativeView>>{std::make_shared<Counted>(counts_),
                                                            std::make_shared<Counted>(counts_)});
  }

 private:
  Counts& counts_;
};

TEST(Hosting, RepresentablesAreMadeOnceAndHostedAsChildrenInAStack) {
  ui::Screen::main().setSize({390, 844});
  Counts counts;
  const auto window = ui::Window::make();
  window->makeKeyAndVisible();
  const auto hosting = HostingController::make(std::make_shared<Screen>(counts));
  window->setRootViewController(hosting);
  // Drains the main run loop before layout, so anything the window or hosting controller queued
  // has run before the counts are read.
  dispatch::RunLoop::main().runUntilIdle();
  hosting->view()->layoutIfNeeded();
  EXPECT_EQ(counts.made, 2);
  EXPECT_EQ(counts.loaded, 2);
  ASSERT_EQ(hosting->children().size(), 2u);
  EXPECT_EQ(hosting->children()[0]->parent(), hosting);

  // The stack is the hosting view's first subview. Giving it the whole screen makes the expected
  // sizes known numbers.
  const auto stack = hosting->view()->subviews().at(0);
  stack->setFrame({{0, 0}, {390, 844}});
  stack->layoutIfNeeded();
  const auto first = hosting->children()[0]->view()->frame();
  const auto second = hosting->children()[1]->view()->frame();
  EXPECT_EQ(first.width(), 390);
  // Within the 844-tall stack, the gap between the two views equals the default spacing, and the
  // second view ends at the bottom edge.
  EXPECT_DOUBLE_EQ(second.minY() - first.maxY(), VStack::kDefaultSpacing);
  EXPECT_DOUBLE_EQ(second.maxY(), 844);
  // Makes the window let go of the hosting tree, whose representables refer to this test's local
  // counts.
  window->setRootViewController(nullptr);
}

TEST(Hosting, ABindingReadsAndWritesTheOwnersValue) {
  int value = 1;
  // Both closures capture value by reference, so the binding acts on the test's local and not on a
  // copy.
  const Binding<int> binding([&value] { return value; }, [&value](int v) { value = v; });
  binding.set(5);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(binding.get(), 5);
}

// The getter and the setter each assign the binding that holds them and then read what they
// captured, which must still be there.
TEST(Hosting, ABindingThatReassignsItselfWhileItRunsRunsToItsEnd) {
  // Too long for the small-string buffer, so it lives on the heap with the closure.
  const std::string note(48, 'n');
  std::vector<std::string> ran;
  const Binding<std::string> plain([] { return std::string(); }, [](std::string) {});
  // The binding starts as a copy of an inert binding, which each closure later assigns back to it.
  Binding<std::string> binding = plain;
  binding = Binding<std::string>(
      [&binding, &plain, &ran, note] {
        binding = plain;
        ran.push_back("get " + note);
        return note;
      },
      [&binding, &plain, &ran, note](std::string value) {
        binding = plain;
        ran.push_back(value + note);
      });
  // This copy, made before the getter runs, lets the test put the closures back after the getter
  // has reset binding to plain.
  const Binding<std::string> reading = binding;
  EXPECT_EQ(binding.get(), note);
  binding = reading;
  // The setter resets binding as well. The log shows that both closures still reached their last
  // line.
  binding.set("set ");
  EXPECT_EQ(ran, (std::vector<std::string>{"get " + note, "set " + note}));
}

}  // namespace
}  // namespace platform::declarative
