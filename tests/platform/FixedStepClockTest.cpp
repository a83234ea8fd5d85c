#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FixedStepClock.h"
#include "support/LogCapture.h"

namespace {

using platform::FixedStepClock;
using platform::FixedStepSettings;

constexpr double kStep = 1.0 / 60.0;

TEST(FixedStepClock, FrameTimesBecomeStepsWithTheRemainderCarried) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    std::vector<int> steps;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"60 Hz display: one step a frame", {kStep, kStep, kStep}, {1, 1, 1}},
      {"120 Hz display: a step every other frame",
       {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
       {0, 1, 0, 1}},
      {"30 Hz display: two steps a frame", {2 * kStep, 2 * kStep}, {2, 2}},
      {"uneven frames carry their remainder", {0.010, 0.010, 0.010, 0.020}, {0, 1, 0, 2}},
      {"a 50 ms hitch catches up in one frame", {0.050, kStep}, {3, 1}},
      {"a 100 ms hitch runs 5 steps and drops the sixth", {0.100, kStep}, {5, 1}},
      {"a long stall runs at most 5 steps, then back to normal", {3.0, kStep, kStep}, {5, 1, 1}},
      {"no time, negative time and non-numbers step nothing",
       {0.0, -1.0, nan, inf, kStep},
       {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedStepClock clock;
    std::vector<int> got;
    for (double frame : c.frames) got.push_back(clock.Advance(frame));
    EXPECT_EQ(got, c.steps);
  }
}

TEST(FixedStepClock, ClampDropsTheDebtInsteadOfSnowballing) {
  FixedStepClock clock;
  // A frame of 0.2 s (12 steps due, under the 0.25 s cut) runs 5 and forgets the rest, so the
  // next normal frame runs one step, not seven.
  EXPECT_EQ(clock.Advance(0.2), 5);
  EXPECT_EQ(clock.Accumulated(), 0.0);
  EXPECT_EQ(clock.Advance(kStep), 1);

  // Frames just under the clamp, one after another, never exceed it either.
  FixedStepClock slow;
  for (int i = 0; i < 10; ++i) EXPECT_LE(slow.Advance(0.08), 5);
}

TEST(FixedStepClock, StepsTotalTheTimeOverManyFrames) {
  FixedStepClock clock;
  int steps = 0;
  // Ten seconds of a 144 Hz display: 600 steps, give or take the one in the carried part.
  for (int i = 0; i < 1440; ++i) steps += clock.Advance(1.0 / 144.0);
  EXPECT_NEAR(steps, 600, 1);
  EXPECT_LT(clock.Accumulated(), kStep);
}

TEST(FixedStepClock, CustomAndBadSettings) {
  FixedStepClock thirty(FixedStepSettings{1.0 / 30.0, 2, 1.0});
  EXPECT_EQ(thirty.Advance(1.0 / 30.0), 1);
  EXPECT_EQ(thirty.Advance(0.5), 2);  // capped at its own maxSteps

  testing_support::LogCapture log;
  FixedStepClock bad(FixedStepSettings{0.0, 0, -1.0});
  EXPECT_EQ(bad.Settings().step, kStep);
  EXPECT_EQ(bad.Settings().maxSteps, 5);
  EXPECT_EQ(bad.Settings().maxFrameSeconds, 0.25);
  EXPECT_EQ(log.Errors().size(), 3u);
  bad.Reset();
  EXPECT_EQ(bad.Advance(kStep), 1);
}

}  // namespace
