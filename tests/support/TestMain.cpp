#include <gtest/gtest.h>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

// Every test process runs on the virtual clock, so delays and time-outs cost no wall time, and
// in one fixed locale and time zone, so dates and case folding do not depend on the machine.
int main(int argc, char** argv) {
  platform::dispatch::useClock(platform::dispatch::ClockKind::virtualTime);
  platform::foundation::Locale::setCurrent("en_US_POSIX");
  platform::foundation::TimeZone::setCurrent("UTC");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
