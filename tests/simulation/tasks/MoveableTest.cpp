/*
 * Checks how a MoveTask walks and turns an agent through its Moveable, and how the Moveable passes
 * the runner's speed to an animator. The fixture steps at 1/64 s, so speeds are picked to give
 * whole or binary-exact amounts per frame and the tests can name the frame in which something
 * happens. The runner's speed scales both walking and turning.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AgentFixture.h"
#include "engine/render/Animator.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/Moveable.h"

namespace {

using engine::Vec3;
using simulation::MoveTask;

// Degrees between the agent's forward and a direction.
float AngleTo(const engine::Transform& transform, Vec3 direction) {
  const float dot = glm::dot(glm::normalize(transform.Forward()), glm::normalize(direction));
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
  // clamp keeps it in range.
  return glm::degrees(std::acos(std::clamp(dot, -1.0f, 1.0f)));
}

class MoveableTest : public testing_support::AgentFixture,
                     public ::testing::WithParamInterface<float> {};

TEST_P(MoveableTest, WalksAndTurnsAtTheRunnersSpeed) {
  const float speed = GetParam();
  runner.SetSpeed(speed);
  legs.moveSpeed = 4.0f;
  // 64 degrees per second is 1 degree a frame at speed 1 and 2 at speed 2. The walk likewise
  // covers 4 / 64 = 0.0625 units a frame, or 0.125.
  legs.rotationSpeed = 64.0f;
  MoveTask* walk = Give<MoveTask>(&legs, Vec3(8.0f, 0.0f, 0.0f));

  RunFrames(1);
  const engine::Transform& transform = agent.GetTransform();
  EXPECT_FLOAT_EQ(transform.Position().x, 4.0f * speed / 64.0f);
  EXPECT_NEAR(AngleTo(transform, Vec3(0, 0, 1)), 1.0f * speed, 1e-3f);
  EXPECT_NEAR(glm::length(legs.MovementDirection() - Vec3(1, 0, 0)), 0.0f, 1e-6f);

  // The 90 degree turn takes 90 / speed frames, then it faces exactly along the walk.
  RunFrames(static_cast<int>(std::ceil(90.0f / speed)) - 1);
  EXPECT_LT(AngleTo(transform, Vec3(1, 0, 0)), 0.05f);
  EXPECT_FALSE(walk->Finished());

  // 8 units at 4 * speed per second: 128 / speed frames in all, landing exactly.
  const int arrival = static_cast<int>(128.0f / speed);
  // Stops one frame short of arrival. At speed 1 that is 1 + 89 + 37 = 127 of 128 frames, at speed
  // 2 it is 1 + 44 + 18 = 63 of 64.
  RunFrames(arrival - 1 - static_cast<int>(std::ceil(90.0f / speed)));
  EXPECT_FALSE(walk->Finished());
  RunFrames(1);
  EXPECT_TRUE(walk->Finished());
  EXPECT_EQ(transform.Position(), Vec3(8.0f, 0.0f, 0.0f));
  RunFrames(1);
  EXPECT_FALSE(runner.HasTasks());
}

INSTANTIATE_TEST_SUITE_P(Speeds, MoveableTest, ::testing::Values(1.0f, 2.0f), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so the speed is cut to an integer:
  // Speed1, Speed2. A fractional speed could clash with another name.
  return "Speed" + std::to_string(int(info.param));
});

using MoveTaskTest = testing_support::AgentFixture;

TEST_F(MoveTaskTest, AStepLongerThanTheRestLandsExactlyAndFinishesThatFrame) {
  agent.GetTransform().SetPosition(Vec3(0.3f, 0.0f, 0.1f));
  legs.moveSpeed = 64.0f;  // one unit a frame
  // The way is (0.4, 0, -0.3), half a unit, against a step of one. The exact comparison below
  // wants the target itself, with no rounding left over from adding a step.
  const Vec3 target(0.7f, 0.0f, -0.2f);
  MoveTask* walk = Give<MoveTask>(&legs, target);
  RunFrames(1);
  EXPECT_EQ(agent.GetTransform().Position(), target);
  EXPECT_TRUE(walk->Finished());
}

TEST_F(MoveTaskTest, NothingMovesOrTurnsWhilePausedButArrivingOnTheSpotStillFinishes) {
  world.SetTimeScale(0.0f);
  legs.rotationSpeed = 1000.0f;
  MoveTask* away = Give<MoveTask>(&legs, Vec3(5.0f, 0.0f, 5.0f));
  RunFrames(10);
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(0.0f));
  EXPECT_EQ(agent.GetTransform().Rotation(), engine::IdentityQuat());
  EXPECT_FALSE(away->Finished());

  // Makes room for the second walk, which would otherwise wait behind one that cannot finish while
  // time stands still. The agent is then put right on the new target, so there is no distance left
  // and no direction to turn to.
  runner.RemoveTask(away);
  agent.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 1.0f));
  MoveTask* here = Give<MoveTask>(&legs, Vec3(1.0f, 0.0f, 1.0f));
  RunFrames(1);
  EXPECT_TRUE(here->Finished());
  EXPECT_EQ(agent.GetTransform().Rotation(), engine::IdentityQuat());
  EXPECT_EQ(legs.MovementDirection(), Vec3(0.0f));
}

TEST_F(MoveTaskTest, TurningFollowsTheVerticalPartOfTheDirection) {
  legs.rotationSpeed = 100000.0f;
  // A 3-4-5 triangle: the direction rises by about 37 degrees, so a turn that ignored height would
  // miss by far more than the 0.05 allowed.
  Give<MoveTask>(&legs, Vec3(0.0f, 3.0f, 4.0f));
  RunFrames(1);
  EXPECT_LT(AngleTo(agent.GetTransform(), Vec3(0.0f, 3.0f, 4.0f)), 0.05f);
}

TEST_F(MoveTaskTest, AGoneMoveableEndsTheWalkWithAnError) {
  engine::GameObject& other = world.CreateObject("Other");
  auto& otherLegs = other.AddComponent<simulation::Moveable>();
  // The legs belong to the other object but the runner is the agent's own, so destroying the other
  // takes the legs away while the runner still steps the walk.
  MoveTask* walk = Give<MoveTask>(&otherLegs, Vec3(3.0f, 0.0f, 0.0f));
  world.Destroy(&other);
  RunFrames(1);
  EXPECT_TRUE(walk->Finished());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(MoveTaskTest, TheAnimatorPlaysAtTheRunnersSpeedEveryFrame) {
  auto& animator = agent.AddComponent<engine::Animator>();
  legs.animator = &animator;
  runner.SetSpeed(2.0f);
  // No task was given, so the animator has to get its speed from an idle runner as well.
  RunFrames(1);
  EXPECT_FLOAT_EQ(animator.Speed(), 2.0f);
  runner.SetSpeed(0.5f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(animator.Speed(), 0.5f);
}

// The speed is not looked up every frame, so each way it can change must still reach the
// animator: another runner's speed changing, this runner swapped for another, and the runner
// going away (back to the normal pace).
TEST_F(MoveTaskTest, TheAnimatorFollowsASwappedOrVanishedRunner) {
  auto& animator = agent.AddComponent<engine::Animator>();
  legs.animator = &animator;
  engine::GameObject& other = world.CreateObject("Other");
  auto& otherRunner = other.AddComponent<simulation::TaskManager>();
  // The three speeds expected here, 2, 3 and 1, come from this runner, the other runner and no
  // runner, so a stale value cannot pass for the right one.
  runner.SetSpeed(2.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(animator.Speed(), 2.0f);
  otherRunner.SetSpeed(3.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(animator.Speed(), 2.0f) << "another runner's change is not this one's";
  legs.taskManager = &otherRunner;
  RunFrames(1);
  EXPECT_FLOAT_EQ(animator.Speed(), 3.0f);
  world.Destroy(&other);
  RunFrames(2);
  EXPECT_FLOAT_EQ(animator.Speed(), 1.0f);
}

}  // namespace
