// The procedural animator: phase follows game time times speed, the pose follows the phase
// whenever something draws, and disabling puts the model back at rest.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/DrawList.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorSettings;
using engine::GameObject;
using engine::Vec3;

// Roll about local z in degrees, signed.
float Roll(const engine::Transform& t) {
  const engine::Quat q = t.LocalRotation();
  return glm::degrees(
      std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
}

AnimatorSettings OneCyclePerSecond() {
  AnimatorSettings s;
  s.bobHeight = 0.1f;
  s.swayDegrees = 8.0f;
  s.frequency = 1.0f;
  return s;
}

class AnimatorTest : public testing_support::WorldFixture {
 protected:
  Animator& Add(const char* name, AnimatorSettings settings = OneCyclePerSecond()) {
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetLocalPosition(rest);
    return object.AddComponent<Animator>(settings);
  }
  // Frames, then what a renderer does before it draws.
  void RunAndDraw(int frames) {
    RunFrames(frames);
    engine::CollectDrawList(world);
  }
  Vec3 rest{1.0f, 2.0f, 3.0f};
};

TEST_F(AnimatorTest, DoubleSpeedDoublesThePhase) {
  Animator& normal = Add("normal");
  Animator& fast = Add("fast");
  fast.SetSpeed(2.0f);
  RunAndDraw(6);  // 0.1 s: the two poses differ visibly
  EXPECT_NEAR(normal.Phase(), 6.0 * engine::kFixedStep, 1e-9);
  EXPECT_DOUBLE_EQ(fast.Phase(), 2.0 * normal.Phase());
  const float normalLift = normal.GetTransform().LocalPosition().y - rest.y;
  const float fastLift = fast.GetTransform().LocalPosition().y - rest.y;
  EXPECT_GT(normalLift, 0.01f);
  EXPECT_GT(fastLift, normalLift + 0.01f);

  world.SetTimeScale(0.0f);
  RunFrames(10);
  EXPECT_NEAR(normal.Phase(), 6.0 * engine::kFixedStep, 1e-9) << "game time, not real time";
}

TEST_F(AnimatorTest, PhaseRunsOnAcrossSpeedChanges) {
  Animator& animator = Add("chef");
  RunFrames(6);
  animator.SetSpeed(2.0f);
  RunFrames(6);
  animator.SetSpeed(0.0f);  // held
  RunFrames(6);
  animator.SetSpeed(-1.0f);  // backward
  RunFrames(3);
  EXPECT_NEAR(animator.Phase(), (6.0 + 12.0 - 3.0) * engine::kFixedStep, 1e-6);
}

// Headless runs never draw: the model stays at rest, and the first draw shows the pose of
// the phase reached by then, as if it had moved all along.
TEST_F(AnimatorTest, OnlyADrawWritesThePose) {
  Animator& animator = Add("cook");
  const engine::Transform& t = animator.GetTransform();
  RunFrames(15);
  EXPECT_EQ(t.LocalPosition(), rest);
  EXPECT_EQ(t.LocalRotation(), engine::IdentityQuat());
  const engine::World& readOnly = world;
  engine::CollectDrawList(readOnly);
  EXPECT_EQ(t.LocalPosition(), rest) << "a read-only look poses nothing";
  engine::CollectDrawList(world);
  EXPECT_NEAR(t.LocalPosition().y, rest.y + 0.1f, 1e-4f);
  EXPECT_NEAR(Roll(t), 8.0f, 1e-2f);
}

// A renderer rests the models once it has collected them: between draws the world is exactly
// as a run that never draws leaves it, so drawing cannot change a state hash.
TEST_F(AnimatorTest, RestAllUndoesThePoseBitForBitAndTheNextDrawPosesAgain) {
  Animator& animator = Add("cook");
  const engine::Transform& t = animator.GetTransform();
  RunAndDraw(15);
  ASSERT_NE(t.LocalPosition(), rest);
  Animator::RestAll(world);
  EXPECT_EQ(t.LocalPosition(), rest);
  EXPECT_EQ(t.LocalRotation(), engine::IdentityQuat());
  RunAndDraw(30);  // three quarters of a cycle: up again, swayed the other way
  EXPECT_NEAR(t.LocalPosition().y, rest.y + 0.1f, 1e-4f);
  EXPECT_NEAR(Roll(t), -8.0f, 1e-2f);
  Animator::RestAll(world);
  EXPECT_EQ(t.LocalPosition(), rest);
}

TEST_F(AnimatorTest, PoseFollowsThePhase) {
  Animator& animator = Add("cook");
  const engine::Transform& t = animator.GetTransform();
  RunAndDraw(15);  // a quarter cycle: top of the bob, full sway one way
  EXPECT_NEAR(t.LocalPosition().y, rest.y + 0.1f, 1e-4f);
  EXPECT_NEAR(Roll(t), 8.0f, 1e-2f);
  EXPECT_EQ(t.LocalPosition().x, rest.x) << "only the height moves";
  RunAndDraw(15);  // half a cycle: back at rest height, upright
  EXPECT_NEAR(t.LocalPosition().y, rest.y, 1e-4f);
  EXPECT_NEAR(Roll(t), 0.0f, 1e-2f);
  RunAndDraw(15);  // three quarters: bobs up again, sways the other way
  EXPECT_NEAR(t.LocalPosition().y, rest.y + 0.1f, 1e-4f);
  EXPECT_NEAR(Roll(t), -8.0f, 1e-2f);
}

TEST_F(AnimatorTest, DisablingReturnsToRestAndRestartsFromPhaseZero) {
  Animator& animator = Add("machine");
  const engine::Transform& t = animator.GetTransform();
  RunAndDraw(10);
  ASSERT_GT(t.LocalPosition().y - rest.y, 0.05f);

  animator.SetEnabled(false);
  EXPECT_EQ(t.LocalPosition(), rest);
  EXPECT_NEAR(Roll(t), 0.0f, 1e-4f);
  EXPECT_EQ(animator.Phase(), 0.0);
  RunAndDraw(10);
  EXPECT_EQ(t.LocalPosition(), rest) << "a disabled animator moves nothing";

  animator.SetEnabled(true);
  RunAndDraw(1);
  EXPECT_NEAR(animator.Phase(), engine::kFixedStep, 1e-9);

  animator.GetGameObject().SetActive(false);
  EXPECT_EQ(t.LocalPosition(), rest) << "deactivating the object rests it too";
}

TEST_F(AnimatorTest, MovesANamedChildAndKeepsOtherCodesMoves) {
  GameObject& chef = world.CreateObject("chef");
  GameObject& body = world.CreateObject("body", &chef.GetTransform());
  world.CreateObject("Level1", &body.GetTransform());  // the model, two levels down
  AnimatorSettings s = OneCyclePerSecond();
  s.modelName = "Level1";
  Animator& animator = chef.AddComponent<Animator>(s);
  ASSERT_NE(animator.Model(), nullptr);
  engine::Transform& model = animator.Model()->GetTransform();

  // Other code walks the model sideways every frame, relative to where it is.
  for (int frame = 0; frame < 20; ++frame) {
    model.SetLocalPosition(model.LocalPosition() + Vec3(0.1f, 0, 0));
    RunAndDraw(1);
  }
  EXPECT_EQ(chef.GetTransform().LocalPosition(), Vec3(0.0f)) << "the root does not move";
  EXPECT_GT(model.LocalPosition().y, 0.05f);
  animator.SetEnabled(false);
  EXPECT_NEAR(model.LocalPosition().x, 2.0f, 1e-4f) << "the walk is kept";
  EXPECT_NEAR(model.LocalPosition().y, 0.0f, 1e-6f) << "the bob is not";
}

TEST_F(AnimatorTest, BadInputIsReportedAndHarmless) {
  Animator& animator = Add("a");
  animator.SetSpeed(std::nanf(""));
  EXPECT_EQ(animator.Speed(), 1.0f);
  AnimatorSettings s = OneCyclePerSecond();
  s.bobHeight = -1.0f;
  s.modelName = "missing";
  animator.SetSettings(s);
  EXPECT_EQ(animator.Settings().bobHeight, 0.0f);
  animator.SetEnabled(false);
  animator.SetEnabled(true);  // looks the new name up
  EXPECT_EQ(animator.Model(), nullptr);
  RunAndDraw(5);
  EXPECT_EQ(animator.GetTransform().LocalPosition(), rest) << "nothing moves without a model";
  EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("speed must be finite"),
                                                 testing::HasSubstr("bobHeight"),
                                                 testing::HasSubstr("no child named \"missing\"")));
}

}  // namespace
