/*
 * Checks the rotation and vector helpers mainly by what they do to known vectors, so a wrong axis
 * or sign shows up as a wrong direction. The tests stand alone and share only a component-wise
 * comparison with an absolute tolerance. Euler conversions are checked by a trip to a quaternion
 * and back, both at ordinary angles and at the pitch where yaw and roll merge.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, EulerAxesTurnTheWayAgentsExpect) {
  // A yaw of 90 turns forward (+z) to +x; a pitch of 90 turns forward down to -y.
  ExpectNear(engine::QuatFromEuler(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
  ExpectNear(engine::QuatFromEuler(Vec3(90, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
  ExpectNear(engine::QuatFromEuler(Vec3(0, 0, 90)) * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Math, EulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30}, {0, 270, 0},    {350, 5, 0},
                        {45, 135, 90}, {89, 10, 20}, {300, 200, 100}};
  for (Vec3 degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << "," << degrees.y << "," << degrees.z);
    const Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(degrees));
    // Compare rotations, not numbers: two Euler triples can name the same turn.
    const engine::Quat a = engine::QuatFromEuler(degrees);
    const engine::Quat b = engine::QuatFromEuler(back);
    // q and -q are the same turn, so the dot product may come out as 1 or -1; without the abs a
    // flipped sign would fail.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler(Vec3(10, 20, 30))), Vec3(10, 20, 30),
             1e-3f);
}

TEST(Math, EulerAtGimbalLockKeepsTheRotation) {
  // At a pitch of 90 yaw and roll turn about the same axis, so 30 and 40 cannot be told apart
  // again; only the combined turn can be compared.
  const engine::Quat q = engine::QuatFromEuler(Vec3(90, 30, 40));
  const engine::Quat back = engine::QuatFromEuler(engine::EulerFromQuat(q));
  EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
}

TEST(Math, MoveTowardsStopsOnTheTarget) {
  ExpectNear(engine::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3.0f), Vec3(3, 0, 0));
  // The step of 3 is longer than the distance of 1, so the result must be exactly the target, not
  // (3, 0, 0).
  EXPECT_EQ(engine::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3.0f), Vec3(1, 0, 0));
  EXPECT_EQ(engine::MoveTowards(Vec3(2), Vec3(2), 1.0f), Vec3(2));
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  const engine::Quat q = engine::LookRotation(Vec3(1, 0, 1));
  ExpectNear(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
  ExpectNear(q * Vec3(0, 1, 0), Vec3(0, 1, 0));
  // Straight up is degenerate for a y-up look; the result must still point there.
  ExpectNear(engine::LookRotation(Vec3(0, 5, 0)) * Vec3(0, 0, 1), Vec3(0, 1, 0));
  EXPECT_EQ(engine::LookRotation(Vec3(0)), engine::IdentityQuat());
}

}  // namespace
