/*
 * Covers a chef instantiated from the test template: an upgrade in mid-walk, an upgrade in
 * mid-pop, and the progress bar's state after the first frame. Upgrade switches the visible model,
 * the walking speed, the order time and the animator that the moveable drives, while the running
 * walk stays in the task list and picks up the change.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/stations/Chef.h"
#include "simulation/tasks/MoveTask.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;
using simulation::Chef;

class ChefTest : public testing_support::WorldFixture {
 protected:
  // 1/64 is exact in binary, so 32 frames add up to exactly half a second.
  ChefTest() { step = 1.0f / 64.0f; }

  float Z() const { return chef.GetTransform().Position().z; }
  engine::Animator* LookAnimator(int level) const {
    return (level == 1 ? chef.modelLevel1 : chef.modelLevel2)->GetComponent<engine::Animator>();
  }

  testing_support::TestTemplates templates;
  // Must stay below templates, which it reads while the members are being built.
  Chef& chef =
      *world.Instantiate(templates.chef, Vec3(0.0f), engine::IdentityQuat())->GetComponent<Chef>();
};

TEST_F(ChefTest, AnUpgradeDuringAWalkSpeedsItUpAndMovesTheWalkToTheNewLook) {
  chef.taskManager->SetSpeed(2.0f);
  chef.taskManager->AddTask(
      std::make_unique<simulation::MoveTask>(chef.moveable.Get(), Vec3(0, 0, 100)));
  RunFrames(32);  // half a second at speed 2
  EXPECT_FLOAT_EQ(Z(), 1.5f) << "level 1 walks at the template's 1.5 units/s";

  chef.Upgrade();
  EXPECT_EQ(chef.level, 2);
  EXPECT_FALSE(chef.modelLevel1->ActiveInHierarchy());
  EXPECT_TRUE(chef.modelLevel2->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(chef.takeOrderDuration, 1.5f);
  EXPECT_EQ(chef.moveable->animator.Get(), LookAnimator(2));

  RunFrames(32);
  // The same 32 frames are again 1 s of task time, now at 2.5 units/s, so Z ends at 4.
  EXPECT_FLOAT_EQ(Z(), 1.5f + 2.5f) << "then 2.5 units/s, the walk not interrupted";
  EXPECT_FLOAT_EQ(LookAnimator(2)->Speed(), 2.0f) << "the new look walks at the kitchen's speed";
  chef.taskManager->SetSpeed(1.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(LookAnimator(2)->Speed(), 1.0f);
  EXPECT_FLOAT_EQ(LookAnimator(1)->Speed(), 2.0f) << "the hidden look is no longer driven";
}

TEST_F(ChefTest, UpgradedDuringItsPopItEndsAtFullSize) {
  chef.Add();
  RunFrames(6);
  // The upgrade falls 6 frames into the pop. The model must still be enlarged 8 frames later, and
  // 40 frames after that be at exactly 1 with no tween left active.
  chef.Upgrade();
  RunFrames(8);
  EXPECT_GT(chef.model->GetTransform().LocalScale().x, 1.0f);
  RunFrames(40);
  EXPECT_EQ(chef.model->GetTransform().LocalScale(), Vec3(1.0f));
  EXPECT_EQ(world.GetSystem<engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(ChefTest, TheProgressBarIsHiddenBeforeTheFirstFrame) {
  simulation::ProgressBar& bar = *chef.progressable->progressBar;
  // Shown by hand first, so the check passes only if the first frame hides the bar.
  bar.Show();
  RunFrames(1);
  EXPECT_FALSE(bar.IsShown());
}

}  // namespace
