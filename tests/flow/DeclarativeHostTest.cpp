/*
 * Checks the bridge a declarative host uses to launch the flow: a hosting controller wraps a
 * KDView built with two bindings, and its single child is the DetailViewController bridge, which
 * presents the entry screen after a short delay. HostState records each write through the bindings
 * in order. The tests use this to show that closing writes only isShown, that a result is printed
 * and written to dict before isShown, and that a callback run after the bridge and host are gone
 * prints but writes nothing.
 */
#include <gtest/gtest.h>

#include "core/Configuration.h"
#include "flow/DetailViewController.h"
#include "flow/KDView.h"
#include "platform/declarative/HostingController.h"
#include "platform/foundation/Console.h"
#include "tests/flow/FlowFixture.h"

namespace kandorell {
namespace {

using platform::declarative::Binding;
using platform::json::Dictionary;

// The host's state behind the two bindings, with the order of the writes.
struct HostState {
  // dict starts with one entry, so a test can see whether it was replaced.
  Dictionary dict{{"kept", "yes"}};
  bool isShown = true;
  std::vector<std::string> writes;

  // Both closures capture this; state is declared before hosting, so it is destroyed after the
  // controller that holds the bindings.
  Binding<Dictionary> dictBinding() {
    return {[this] { return dict; },
            [this](Dictionary value) {
              dict = std::move(value);
              writes.push_back("dict");
            }};
  }
  Binding<bool> shownBinding() {
    return {[this] { return isShown; },
            [this](bool value) {
              isShown = value;
              writes.push_back("isShown");
            }};
  }
};

class DeclarativeHost : public testing::FlowFixture {
 protected:
  void SetUp() override {
    hosting = platform::declarative::HostingController::make(
        std::make_shared<KDView>(Appearance(std::nullopt, "", platform::gfx::Color::whiteColor(),
                                            "", platform::gfx::Color::black()),
                                 state.dictBinding(), state.shownBinding(), "merchant-view"));
    show(hosting);
    // The hosting controller must have exactly one child, the bridge, or the rest of the fixture
    // has nothing to work on.
    ASSERT_EQ(hosting->children().size(), 1u);
    bridge = std::dynamic_pointer_cast<DetailViewController>(hosting->children()[0]);
    ASSERT_TRUE(bridge);
  }
  // The flow is presented from the bridge, through the hosting controller.
  std::shared_ptr<EntryViewController> launched() {
    settle();
    return greeting(hosting);
  }

  HostState state;
  std::shared_ptr<platform::declarative::HostingController> hosting;
  std::shared_ptr<DetailViewController> bridge;
};

TEST_F(DeclarativeHost, TheBridgeLaunchesATenthOfASecondAfterItsViewLoads) {
  EXPECT_EQ(bridge->mercha_id, "merchant-view");
  // At 0.09 s nothing is presented and the merchant id is not yet set; by 0.11 s it is, so the
  // launch happens between the two.
  runLoop().runFor(platform::dispatch::Duration(0.09));
  EXPECT_EQ(hosting->presentedViewController(), nullptr);
  EXPECT_NE(currentMerchantId(), "merchant-view");
  runLoop().runFor(platform::dispatch::Duration(0.02));
  EXPECT_EQ(currentMerchantId(), "merchant-view");
  // The bridge's view is clear, so the host's content shows through it.
  EXPECT_EQ(bridge->view()->backgroundColor(), platform::gfx::Color::clear());
  const auto entry = launched();
  ASSERT_TRUE(entry);
  // The entry screen keeps the bridge as its context, the link the callbacks go through.
  EXPECT_EQ(entry->context, bridge);
}

TEST_F(DeclarativeHost, CloseClearsIsShownAtOnceAndLeavesDict) {
  const auto entry = launched();
  ASSERT_TRUE(entry);
  entry->perform("closeEntry");
  EXPECT_FALSE(state.isShown);
  EXPECT_EQ(state.dict.at("kept").stringValue(), "yes");
  // Closing writes isShown alone; dict keeps its entry.
  EXPECT_EQ(state.writes, std::vector<std::string>{"isShown"});
}

TEST_F(DeclarativeHost, AResultIsPrintedAndWrittenBeforeIsShownAndAnAbsentOneLeavesDict) {
  const auto entry = launched();
  ASSERT_TRUE(entry && entry->callBack);
  {
    platform::foundation::ConsoleCapture console;
    // A missing result prints "dict is nil", leaves dict alone and still writes isShown.
    entry->callBack(std::nullopt);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"dict is nil"});
    EXPECT_EQ(state.dict.at("kept").stringValue(), "yes");
    EXPECT_EQ(state.writes, std::vector<std::string>{"isShown"});
  }
  state.writes.clear();
  // Both are reset so the second call's writes can be checked on their own.
  state.isShown = true;
  platform::foundation::ConsoleCapture console;
  const Dictionary result{{"firstName", "Ann"}};
  entry->callBack(result);
  ASSERT_EQ(console.lines().size(), 1u);
  // The printed line is the result's JSON description.
  EXPECT_EQ(console.lines()[0], platform::json::Value(result).description());
  EXPECT_EQ(state.dict.at("firstName").stringValue(), "Ann");
  EXPECT_FALSE(state.isShown);
  EXPECT_EQ(state.writes, (std::vector<std::string>{"dict", "isShown"}));
}

TEST_F(DeclarativeHost, AGoneBridgeTouchesNoBinding) {
  const auto entry = launched();
  ASSERT_TRUE(entry && entry->callBack);
  auto callBack = entry->callBack;
  // Every link is cut here: the entry's context, the presentation, the window's root, the host and
  // the bridge; only the copied callback remains.
  entry->context.reset();
  hosting->dismiss(false);
  settle();
  window->setRootViewController(nullptr);
  hosting.reset();
  bridge.reset();
  platform::foundation::ConsoleCapture console;
  callBack(std::nullopt);
  // The callback still prints without a bridge, but no binding is written.
  EXPECT_EQ(console.lines(), std::vector<std::string>{"dict is nil"});
  EXPECT_TRUE(state.writes.empty());
}

}  // namespace
}  // namespace kandorell
