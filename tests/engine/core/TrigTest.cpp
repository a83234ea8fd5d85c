// The engine's own trigonometry: close to the standard library's everywhere it is used, exact
// at the points a tween or a turn lands on, and the standard's quadrants and edge cases.
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/core/Trig.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Trig, MatchesTheStandardLibraryAcrossManyTurns) {
  double worst = 0.0;
  for (int i = -20000; i <= 20000; ++i) {
    const double x = i * 0.0031 * kPi;  // about 195 turns either way, off the grid of pi
    worst = std::max(worst, std::abs(engine::Sin(x) - std::sin(x)));
    worst = std::max(worst, std::abs(engine::Cos(x) - std::cos(x)));
  }
  for (int i = -1000; i <= 1000; ++i) {
    const double v = i / 1000.0;
    worst = std::max(worst, std::abs(engine::Asin(v) - std::asin(v)));
    worst = std::max(worst, std::abs(engine::Acos(v) - std::acos(v)));
    for (double x : {-3.0, -1.0, -1e-3, 0.0, 1e-3, 0.5, 7.0}) {
      worst = std::max(worst, std::abs(engine::Atan2(v * 5.0, x) - std::atan2(v * 5.0, x)));
    }
  }
  EXPECT_LT(worst, 1e-11);
}

TEST(Trig, KnownValuesAndEdgeCases) {
  struct Case {
    double got;
    double want;
  };
  for (const Case& c : {Case{engine::Sin(0.0), 0.0}, Case{engine::Sin(kPi / 2), 1.0},
                        Case{engine::Cos(0.0), 1.0}, Case{engine::Sin(-kPi / 2), -1.0},
                        Case{engine::Atan2(0.0, 0.0), 0.0}, Case{engine::Atan2(1.0, 0.0), kPi / 2},
                        Case{engine::Atan2(0.0, -1.0), kPi}, Case{engine::Atan2(-1.0, -1.0), -3 * kPi / 4},
                        Case{engine::Asin(2.0), kPi / 2}, Case{engine::Acos(-3.0), kPi},
                        Case{engine::Atan2(std::numeric_limits<double>::infinity(), 1.0), kPi / 2}}) {
    EXPECT_NEAR(c.got, c.want, 1e-15);
  }
  EXPECT_TRUE(std::isnan(engine::Sin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(engine::Atan2(std::nan(""), 1.0)));
}

TEST(Trig, SlerpFollowsTheShorterArcAndLandsOnItsEnds) {
  const engine::Quat from = engine::AngleAxis(0.3f, engine::Vec3(0, 1, 0));
  const engine::Quat to = engine::AngleAxis(2.9f, engine::Vec3(0, 1, 0));
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const engine::Quat mine = engine::Slerp(from, to, t);
    const engine::Quat theirs = glm::slerp(from, to, t);
    EXPECT_NEAR(glm::dot(mine, theirs), 1.0f, 1e-6f) << t;
  }
  // -to is the same turn: the way from `from` does not go the long way round.
  const engine::Quat half = engine::Slerp(from, -to, 0.5f);
  EXPECT_NEAR(std::abs(glm::dot(half, engine::AngleAxis(1.6f, engine::Vec3(0, 1, 0)))), 1.0f,
              1e-6f);
  // Nearly equal turns interpolate without dividing by a vanishing sine.
  const engine::Quat near = engine::Slerp(from, from, 0.5f);
  EXPECT_NEAR(glm::dot(near, from), 1.0f, 1e-6f);
}

}  // namespace
