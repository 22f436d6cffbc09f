#include <gtest/gtest.h>

#include "platform/dispatch/Clock.h"

// Every test process runs on the virtual clock: delays and time-outs cost no wall time.
int main(int argc, char** argv) {
  platform::dispatch::useClock(platform::dispatch::ClockKind::virtualTime);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
