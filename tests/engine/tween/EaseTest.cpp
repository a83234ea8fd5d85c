// The easing curves as pure functions.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

// A new curve has to be added here by hand to get the checks on rise and clamping.
constexpr Ease kAllEases[] = {Ease::Linear, Ease::InSine,  Ease::OutSine,  Ease::InOutSine,
                              Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};

TEST(Ease, KeyPoints) {
  struct Case {
    Ease ease;
    float half;   // value at 0.5
    float other;  // at `at`
    float at;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.25f, 0.25f},
      {Ease::InSine, 0.29289322f, 0.07612047f, 0.25f},   // 1 - cos(pi t / 2)
      {Ease::OutSine, 0.70710678f, 0.38268343f, 0.25f},  // sin(pi t / 2)
      {Ease::InOutSine, 0.5f, 0.14644661f, 0.25f},       // (1 - cos(pi t)) / 2
      {Ease::InQuad, 0.25f, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.75f, 0.4375f, 0.25f},
      {Ease::InOutQuad, 0.5f, 0.875f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, because a tween that finishes has to land on its end value
    // and not just near it.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.other, 1e-6f);
  }
}

TEST(Ease, EveryCurveRisesWithoutStepsAndClampsItsInput) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float value = Evaluate(ease, static_cast<float>(i) / 1000.0f);
      EXPECT_GE(value, previous);
      // The steepest slope among these curves is 2, in the quadratic ones, so a step of 1/1000
      // rises by about 0.002 at most. The bound of 0.01 leaves room for rounding and still catches
      // a jump.
      EXPECT_LT(value - previous, 0.01f) << "a jump at " << i;
      previous = value;
    }
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // Each ordered comparison with NaN is false, so a clamp made of plain "less than" and "greater
    // than" tests could let it through.
    EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  }
}

}  // namespace
