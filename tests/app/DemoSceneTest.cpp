#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/curbside/DemoScene.h"
#include "support/LogCapture.h"

namespace {

TEST(DemoScene, SameSeedSameRunOtherSeedOtherRun) {
  testing_support::LogCapture log;
  const app::DemoSummary a = app::RunDemo(11, 240);
  const app::DemoSummary b = app::RunDemo(11, 240);
  const app::DemoSummary c = app::RunDemo(12, 240);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.hash, c.hash);
  // The hopper's routine moves it after the start, so the end state depends on the length.
  EXPECT_NE(a.hash, app::RunDemo(11, 241).hash);
  EXPECT_EQ(a.objects, 7u);
  EXPECT_DOUBLE_EQ(a.clock, 240 * static_cast<double>(1.0f / 60.0f));
  EXPECT_TRUE(log.Errors().empty());
}

TEST(DemoScene, SummaryIsOneLineWithTheHash) {
  const std::string line = app::FormatSummary({3, 600, 7, 10.0, 0xabcdef});
  EXPECT_EQ(line, "curbside demo: seed=3 frames=600 objects=7 clock=10.000s hash=0000000000abcdef");
}

}  // namespace
