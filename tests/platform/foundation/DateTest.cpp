/*
 * Checks that Date::now starts at the virtual date set and advances with the main run loop: 1000 s
 * plus a 2.5 s run gives 1002.5.
 */
#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Date.h"

using platform::foundation::Date;

TEST(Date, NowMovesWithTheVirtualClockFromTheDateSet) {
  Date::setVirtualNow({1000});
  EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970, 1000);
  platform::dispatch::RunLoop::main().runFor(std::chrono::duration<double>(2.5));
  EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970, 1002.5);
}
