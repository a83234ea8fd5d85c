/*
 * Compares FacingRotation with the engine's LookRotation over fifteen directions, among them
 * straight and nearly straight back, up and down, and nearly up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "simulation/tasks/Facing.h"

namespace {

using engine::Vec3;

TEST(FacingTest, AgreesWithLookRotation) {
  const Vec3 directions[] = {{0, 0, 1},       {0, 0, -1},           {1, 0, 0},
                             {-1, 0, 0},      {0.6f, 0, 0.8f},      {-0.6f, 0, -0.8f},
                             {0.001f, 0, -1}, {-0.001f, 0, -1},     {0.001f, 0, 1},
                             {0, 0.6f, 0.8f}, {0.3f, -0.5f, -0.7f}, {-0.9f, 0.2f, 0.1f},
                             {0, 1, 0},       {0, -1, 0},           {1e-4f, 0.99f, 0}};
  for (Vec3 direction : directions) {
    // Some entries are not unit length, and the last check compares a rotated unit vector with the
    // direction itself.
    direction = glm::normalize(direction);
    SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
    const engine::Quat facing = simulation::FacingRotation(direction);
    const engine::Quat reference = engine::LookRotation(direction);
    EXPECT_NEAR(glm::length(facing), 1.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so a dot product near -1 agrees as well
    // as one near 1.
    EXPECT_GT(std::abs(glm::dot(facing, reference)), 0.99999f);
    EXPECT_LT(glm::distance(facing * Vec3(0, 0, 1), direction), 1e-5f);
  }
}

}  // namespace
