#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/json/Value.h"
#include "platform/shell/HeadlessShell.h"
#include "tests/support/flow/WholeFlow.h"

namespace kd_test {
namespace {

using platform::dispatch::Duration;

// Enough frames to go through several of the output's pixel buffers on each side.
constexpr int kFramesPerSide = 20;

// Everything a closed flow made is gone once the dismissal has completed and the work still on
// other threads has finished, without waiting for any timer: screens, the container, the camera
// session and its parts, the lists and every camera frame.
TEST(WholeFlow, AClosedFlowLeavesNothingBehind) {
  FlowServices services(Duration(0));
  ASSERT_TRUE(services.started());
  platform::shell::HeadlessShell shell;
  const auto host = platform::ui::ViewController::make();
  shell.window()->setRootViewController(host);
  shell.advance(Duration(0.1));

  WholeFlow flow(shell, host, services, kFramesPerSide);
  ASSERT_EQ(flow.run(), "");
  EXPECT_EQ(flow.callbacks(), 1);
  ASSERT_TRUE(flow.result());
  EXPECT_FALSE(flow.result()->empty());
  EXPECT_FALSE(host->presentedViewController());

  const auto& seen = flow.seen();
  for (const char* made :
       {"the navigation container", "the greeting screen", "the selection screen",
        "the country list", "the state list", "the capture screen", "the capture session",
        "the video output", "the preview layer", "a pixel buffer", "the result screen"}) {
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const auto& s) {
      return s.what == made;
    })) << made;
  }
  WholeFlow::drainBackgroundWork();
  EXPECT_EQ(flow.survivors(), "");
}

}  // namespace
}  // namespace kd_test
