/*
 * Feeds one throttle a timed series of lines and compares what it lets through; times are passed
 * in, so no clock is involved.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogThrottle.h"

namespace {

using engine::LogLevel;

TEST(LogThrottle, ARepeatedInfoLineShowsOncePerSecondWithItsCount) {
  engine::LogThrottle throttle(1.0);
  struct Step {
    double at;
    LogLevel level;
    const char* text;
    std::optional<std::string> shown;
  };
  const char* full = "All counters are full!";
  // Steps build on each other, so their order matters. At 1.25 the two lines held at 0.2 and 0.9
  // are counted over the 1.25 s since the last one shown; at 3.0 one was held, over 1.75 s,
  // printed as 1.8.
  const Step steps[] = {
      {0.0, LogLevel::Info, full, full},
      {0.2, LogLevel::Info, full, std::nullopt},
      {0.5, LogLevel::Info, "another line", "another line"},  // lines are apart
      {0.9, LogLevel::Info, full, std::nullopt},
      {0.95, LogLevel::Error, "broken", "broken"},
      {0.97, LogLevel::Error, "broken", "broken"},  // errors always show
      {1.25, LogLevel::Info, full, "All counters are full! (and 2 more in the last 1.2 s)"},
      {1.5, LogLevel::Info, full, std::nullopt},
      {3.0, LogLevel::Info, full, "All counters are full! (and 1 more in the last 1.8 s)"},
      {5.0, LogLevel::Info, full, full},  // nothing held back: no count
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    EXPECT_EQ(throttle.Filter(engine::LogLine{step.level, step.text}, step.at), step.shown);
  }
}

}  // namespace
