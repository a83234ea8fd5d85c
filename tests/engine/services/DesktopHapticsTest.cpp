// Desktop haptics count what the game asked for.
#include <gtest/gtest.h>

#include "engine/services/DesktopHaptics.h"
#include "support/LogCapture.h"

namespace {

TEST(DesktopHaptics, CountsEachCallAndLogsItAtDebugLevel) {
  testing_support::LogCapture log;
  engine::DesktopHaptics haptics;
  engine::Haptics& api = haptics;
  api.LightImpact();
  EXPECT_TRUE(log.Lines().empty()) << "debug lines are off by default";

  engine::SetDebugLogging(true);
  api.Initialize();
  api.LightImpact();
  api.LightImpact();
  // The switch is not part of this test's objects, so it has to be turned back by hand.
  engine::SetDebugLogging(false);
  EXPECT_EQ(haptics.InitializeCount(), 1);
  // Three includes the first call, made before Initialize and with debug lines off: the switch
  // affects the log, not the count.
  EXPECT_EQ(haptics.LightImpactCount(), 3);
  EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "haptics: light impact 3"));
}

}  // namespace
