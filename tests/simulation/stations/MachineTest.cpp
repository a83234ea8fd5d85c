/*
 * Follows chefs through a machine built from the test template: lining up, the work itself, the
 * product's hop into the chef's hands, and the release of the machine to the next in line.
 * SendToMachine gives a chef the tasks of one visit, and the speed of the chef's task manager
 * shortens both work and hop. Other tests call Upgrade, Finish and Add on a machine at work or at
 * rest and check its look, its model's pose and its line.
 */
#include <functional>

#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Machine.h"
#include "simulation/stations/UseMachineTask.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/ProgressTask.h"
#include "simulation/tasks/WaitTask.h"
#include "support/WorldFixture.h"
#include "tasks/ProbeTask.h"

namespace {

using engine::Vec3;
using simulation::Chef;
using simulation::Machine;
using simulation::ProgressTask;
using simulation::TaskAs;
using simulation::UseMachineTask;
using simulation::UseQueueTask;
using testing_support::ProbeTask;

class MachineTest : public testing_support::WorldFixture {
 protected:
  // 1/64 s is exact in binary, so summed steps reach 5 s or 0.5 s on a definite frame and rounding
  // cannot shift it.
  MachineTest() { step = 1.0f / 64.0f; }

  Chef& MakeChef(Vec3 at, float speed) {
    Chef& chef =
        *world.Instantiate(templates.chef, at, engine::IdentityQuat())->GetComponent<Chef>();
    chef.taskManager->SetSpeed(speed);
    return chef;
  }
  // The director's list for a chef with an order: into the machine's line, use it, walk back.
  ProbeTask* SendToMachine(Chef& chef) {
    // Creating the UseQueueTask already puts the chef in line, so the order of SendToMachine calls
    // decides who is served first.
    chef.taskManager->AddTask(
        std::make_unique<UseQueueTask>(machine.queue.Get(), chef.queueUser.Get()));
    chef.taskManager->AddTask(std::make_unique<UseMachineTask>(&machine, chef.machineUser.Get()));
    auto back = std::make_unique<ProbeTask>();
    // The runner owns the task after the move; this pointer is valid only as long as the task
    // stays in its list.
    ProbeTask* raw = back.get();
    chef.taskManager->AddTask(std::move(back));
    return raw;
  }
  // Gives up after 2000 frames, about 31 s. A failed ASSERT leaves only this helper, so the
  // calling test goes on after it.
  void RunUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) world.Step(step);
    ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
  }
  Vec3 ModelScale() const { return machine.model->GetTransform().LocalScale(); }

  // Must stay above machine, which is instantiated from it during construction.
  testing_support::TestTemplates templates;
  Machine& machine = *world.Instantiate(templates.machine, Vec3(0.0f), engine::IdentityQuat())
                          ->GetComponent<Machine>();
};

TEST_F(MachineTest, ProductionAtSpeedTwoFrameByFrame) {
  // The first chef starts on the working spot at z = -1, the place where the second must stand at
  // the end.
  Chef& first = MakeChef(Vec3(0, 0, -1), 2.0f);
  Chef& second = MakeChef(Vec3(0, 0, -2), 2.0f);
  ProbeTask* firstBack = SendToMachine(first);
  SendToMachine(second);
  EXPECT_FALSE(machine.smokeLevel1->IsPlaying());
  EXPECT_FALSE(machine.animator->Enabled()) << "a new machine stands idle";

  RunUntil([&] { return machine.IsWorking(); });
  EXPECT_TRUE(machine.smokeLevel1->IsPlaying());
  EXPECT_TRUE(machine.smokeLevel2->IsPlaying());
  EXPECT_TRUE(machine.animator->Enabled());
  simulation::ProductTaker& hands = *first.productTaker;
  // Using the machine puts a ProgressTask on the chef's own runner, and that task times the work.
  auto* progress = first.taskManager->FindTask<ProgressTask>();
  ASSERT_NE(progress, nullptr);
  // The product stands at the spawn spot from the start of the work.
  engine::GameObject* products = nullptr;
  if (auto* made = world.FindObjectOfType<simulation::Product>()) products = &made->GetGameObject();
  ASSERT_NE(products, nullptr);
  EXPECT_EQ(products->GetComponent<simulation::Product>()->Data(), templates.product);
  EXPECT_EQ(products->GetTransform().Position(), Vec3(0, 1, 0));
  EXPECT_NE(TaskAs<simulation::WaitTask>(second.taskManager->Head()), nullptr);

  // 5 s of work at speed 2 is 160 frames of 1/64 s.
  RunFrames(159);
  // Stopping one frame short pins the end of the work to frame 160 exactly.
  EXPECT_FALSE(progress->Finished());
  EXPECT_TRUE(first.progressable->progressBar->IsShown());
  RunFrames(1);
  EXPECT_TRUE(progress->Finished());
  EXPECT_FALSE(first.progressable->progressBar->IsShown());
  EXPECT_EQ(hands.GetProduct(), nullptr);

  // The hop takes 0.5 s / 2 = 16 frames from the next one.
  RunFrames(1);
  // The hands hold the product from the first frame of the hop, and it hangs under their holder at
  // once; the other 15 frames only bring its local position to zero.
  EXPECT_EQ(hands.GetProduct(), products->GetComponent<simulation::Product>());
  EXPECT_EQ(products->GetTransform().Parent(), &hands.ProductHolder()->GetTransform());
  RunFrames(15);
  EXPECT_EQ(products->GetTransform().LocalPosition(), Vec3(0.0f));
  EXPECT_TRUE(machine.IsWorking()) << "the machine stops the frame after the hop";

  // This one frame stops the machine and its effects and takes the first chef off the line, which
  // makes the second chef the head. The probe has not stepped yet because finished tasks still
  // stand before it.
  RunFrames(1);
  EXPECT_FALSE(machine.IsWorking());
  EXPECT_FALSE(machine.animator->Enabled());
  EXPECT_FALSE(machine.smokeLevel1->IsPlaying());
  EXPECT_FALSE(machine.smokeLevel2->IsPlaying());
  EXPECT_EQ(machine.queue->Length(), 1);
  EXPECT_EQ(machine.queue->UserAt(0), second.queueUser.Get());
  EXPECT_EQ(firstBack->steps, 0);
  RunFrames(1);
  EXPECT_EQ(firstBack->steps, 1) << "both finished tasks swept, the walk back starts";
  // The second chef walks up to the working spot and starts the next product.
  RunUntil([&] { return machine.IsWorking(); });
  EXPECT_EQ(second.GetTransform().Position(), Vec3(0, 0, -1));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MachineTest, AnUpgradeShowsTheLevelTwoLookAndTimesTheNextProduct) {
  Chef& first = MakeChef(Vec3(0, 0, -1), 1.0f);
  Chef& second = MakeChef(Vec3(0, 0, -2), 1.0f);
  SendToMachine(first);
  SendToMachine(second);
  RunUntil([&] { return machine.IsWorking(); });
  auto* running = first.taskManager->FindTask<ProgressTask>();
  RunFrames(10);

  machine.Upgrade();
  EXPECT_EQ(machine.level, 2);
  EXPECT_FALSE(machine.modelLevel1->ActiveSelf());
  EXPECT_TRUE(machine.modelLevel2->ActiveInHierarchy());
  // The duration was fixed when the work began: 10 of its 320 frames are gone, which leaves
  // 4.84375 s, not the shorter time of level 2.
  EXPECT_FLOAT_EQ(running->RemainingDuration(), 5.0f - 10.0f / 64.0f)
      << "the running one keeps 5 s";

  RunUntil([&] { return second.taskManager->FindTask<ProgressTask>() != nullptr; });
  // The second chef's task is created after the upgrade and so gets the level 2 time of 3 s.
  EXPECT_FLOAT_EQ(second.taskManager->FindTask<ProgressTask>()->RemainingDuration(), 3.0f);
  EXPECT_TRUE(machine.smokeLevel2->IsPlaying());
}

TEST_F(MachineTest, FinishReturnsTheModelToRestWhateverTheShakeAndThePopLeft) {
  Chef& chef = MakeChef(Vec3(0, 0, -1), 1.0f);
  SendToMachine(chef);
  RunUntil([&] { return machine.IsWorking(); });
  RunFrames(20);
  // Starts the pop while the machine shakes, so scale and position are both off their rest values
  // when Finish is called.
  machine.Add();
  RunFrames(3);
  engine::CollectDrawList(world);  // the shake is posed for a draw
  ASSERT_GT(ModelScale().x, 1.0f);
  ASSERT_NE(machine.model->GetTransform().LocalPosition(), Vec3(0.0f)) << "mid-shake";

  machine.Finish();
  EXPECT_EQ(ModelScale(), Vec3(1.0f));
  EXPECT_EQ(machine.model->GetTransform().LocalPosition(), Vec3(0.0f));
  // Finish also takes the chef off the line, although its 5 s of work had barely begun.
  EXPECT_EQ(machine.queue->Length(), 0);
}

TEST_F(MachineTest, ThePopGoesToOneAndAHalfAndBackAndDiesWithTheMachine) {
  machine.Add();
  // Frame 13 passes 0.2 s by a fifth of a frame, yet the scale must read exactly 1.5: the excess
  // is not carried into the way back, which gets 13 frames of its own.
  RunFrames(13);  // 0.2 s is 12.8 frames
  EXPECT_FLOAT_EQ(ModelScale().x, 1.5f);
  RunFrames(13);
  EXPECT_FLOAT_EQ(ModelScale().x, 1.0f);
  auto& tweens = world.GetSystem<engine::TweenSystem>();
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  machine.Add();
  RunFrames(3);
  // Only 3 frames into the pop; a tween that outlived the machine would be working on a destroyed
  // model.
  world.Destroy(&machine.GetGameObject());
  RunFrames(2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MachineTest, IsFullWhenEverySpotIsTaken) {
  std::vector<Chef*> chefs;
  // The template's line has three spots, so IsFull is false with 0, 1 and 2 users and true with 3.
  // The chefs are added directly, with no walking needed.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(machine.IsFull()) << i << " chefs";
    chefs.push_back(&MakeChef(Vec3(0), 1.0f));
    machine.queue->Add(chefs.back()->queueUser.Get());
  }
  EXPECT_TRUE(machine.IsFull());
}

}  // namespace
