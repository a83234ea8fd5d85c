// The screen's size and DPI scale as the backend sets them.
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/Display.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;
using testing::HasSubstr;

using DisplayTest = testing_support::WorldFixture;

TEST_F(DisplayTest, StartsAsAnUprightPhoneAndTakesTheBackendsSize) {
  auto& display = world.GetSystem<engine::Display>();
  EXPECT_EQ(display.Size(), Vec2(540, 960));
  // 540 / 960 = 0.5625.
  EXPECT_FLOAT_EQ(display.Aspect(), 0.5625f);
  display.SetSize({1920, 1080});
  EXPECT_EQ(display.Width(), 1920.0f);
  EXPECT_EQ(display.Height(), 1080.0f);
  // GetSystem returns the same object each time, so a size set through one reference is seen
  // through the others.
  EXPECT_EQ(&world.GetSystem<engine::Display>(), &display) << "one display per world";
}

TEST_F(DisplayTest, RefusesSizesAndScalesThatAreNotPositive) {
  auto& display = world.GetSystem<engine::Display>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One bad side is enough to refuse the whole size: Vec2(540, -1) must not leave a width without
  // its height. NaN needs care because every ordered comparison with it is false.
  for (Vec2 bad : {Vec2(0, 960), Vec2(540, -1), Vec2(nan, 960),
                   Vec2(std::numeric_limits<float>::infinity(), 960)}) {
    display.SetSize(bad);
  }
  EXPECT_EQ(display.Size(), Vec2(540, 960));
  display.SetDpiScale(0.0f);
  display.SetDpiScale(nan);
  EXPECT_EQ(display.DpiScale(), 1.0f);
  // Four sizes and two scales, one error each; the first message names the width that was kept.
  EXPECT_EQ(log.Errors().size(), 6u);
  EXPECT_THAT(log.Errors().front(), HasSubstr("keeping 540"));
  display.SetDpiScale(2.5f);
  EXPECT_EQ(display.DpiScale(), 2.5f);
}

}  // namespace
