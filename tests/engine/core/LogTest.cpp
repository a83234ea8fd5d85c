/*
 * Checks through LogCapture that captures nest and that debug lines are dropped until they are
 * switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;

TEST(Log, CaptureSeesLinesAndRestoresThePreviousSink) {
  testing_support::LogCapture outer;
  {
    // Takes the lines while it lives. Its destructor at the end of this block must give the sink
    // back to outer, which therefore holds "after" alone.
    testing_support::LogCapture inner;
    engine::LogInfo("All counters are full!");
    engine::LogError("broken");
    ASSERT_EQ(inner.Lines().size(), 2u);
    EXPECT_EQ(inner.Infos(), std::vector<std::string>{"All counters are full!"});
    EXPECT_EQ(inner.Errors(), std::vector<std::string>{"broken"});
  }
  engine::LogInfo("after");
  EXPECT_EQ(outer.Infos(), std::vector<std::string>{"after"});
}

TEST(Log, DebugLinesOnlyWhenEnabled) {
  testing_support::LogCapture log;
  engine::LogDebug("quiet");
  engine::SetDebugLogging(true);
  engine::LogDebug("loud");
  // The switch is global, so it is turned off again for tests run later in the same process.
  engine::SetDebugLogging(false);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
  EXPECT_EQ(log.Lines()[0].text, "loud");
}

}  // namespace
