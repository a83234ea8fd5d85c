// A machine built during play takes chefs from the other machines' lines: each pass the
// waiting chef who gains most moves, the chef being served at the head never does, and a tie
// goes to the chef met first (the earlier machine's line).
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "simulation/stations/Queue.h"
#include "simulation/stations/UseMachineTask.h"

namespace {

using engine::Vec3;
using simulation::Chef;
using simulation::Coordinator;
using simulation::Machine;

class MachineReassignmentTest : public testing_support::DirectorFixture {
 protected:
  // Chefs with an order each, queued in the order given at the machines given.
  std::vector<Chef*> QueueChefs(Coordinator& d, const std::vector<size_t>& machineOf) {
    d.AddCustomer();
    simulation::Customer& customer = *d.Customers().back();
    simulation::Counter& counter = *d.Counters()[0];
    counter.SetCustomer(&customer);
    customer.SetOrder(simulation::Order(d.Machines().front()->product, 1));
    std::vector<Chef*> queued;
    for (size_t machine : machineOf) {
      d.AddChef();  // a developer chef, outside the counters' rule
      Chef& chef = *d.Chefs().back();
      chef.GetTransform().SetPosition(d.Machines()[machine]->GetTransform().Position());
      d.HandleOrder(chef, counter);
      queued.push_back(&chef);
    }
    RunFrames(1);
    return queued;
  }
  static const Machine* MachineOf(const Chef& chef) {
    auto* use = chef.taskManager->FindTask<simulation::UseMachineTask>();
    return use != nullptr ? use->machine.Get() : nullptr;
  }
  static int PlaceIn(const Machine& machine, const Chef& chef) {
    return machine.queue->IndexOf(chef.queueUser.Get());
  }
};

TEST_F(MachineReassignmentTest, TheChefWhoGainsMostMovesAndTheHeadOfALineStays) {
  // Far apart, so standing at the new machine outweighs two places in line.
  level->machinePositions = {Vec3(-20.0f, 1.0f, 1.6f), Vec3(20.0f, 1.0f, 1.6f)};
  progress().chefLevel = 0;
  Coordinator& d = Build();
  RunFrames(1);
  const std::vector<Chef*> chefs = QueueChefs(d, {0, 0, 0});
  Chef& head = *chefs[0];
  Chef& second = *chefs[1];
  Chef& third = *chefs[2];
  const Machine& old = *d.Machines()[0];
  ASSERT_EQ(PlaceIn(old, head), 0);
  ASSERT_EQ(PlaceIn(old, second), 1);
  ASSERT_EQ(PlaceIn(old, third), 2);
  const Vec3 oldSpot = old.queue->GetTransform().Position();
  const Vec3 newSpot = oldSpot + Vec3(40.0f, 0.0f, 0.0f);
  // The head and the last chef stand at the new machine; the second stays by the old one.
  head.GetTransform().SetPosition(newSpot);
  second.GetTransform().SetPosition(oldSpot);
  third.GetTransform().SetPosition(newSpot);

  d.AddMachine();
  ASSERT_EQ(d.Machines().size(), 2u);
  const Machine& built = *d.Machines()[1];
  EXPECT_EQ(PlaceIn(built, third), 0) << "the largest gain moves, though it is later in line";
  EXPECT_EQ(MachineOf(third), &built);
  EXPECT_EQ(PlaceIn(old, head), 0) << "the head is being served and never moves";
  EXPECT_EQ(MachineOf(head), &old);
  EXPECT_EQ(PlaceIn(old, second), 1) << "the old machine is nearer for the second";
  EXPECT_EQ(MachineOf(second), &old);
  EXPECT_EQ(built.queue->Length(), 1);
}

TEST_F(MachineReassignmentTest, OfTwoEqualGainsTheChefInTheEarlierLineMoves) {
  // The new machine halfway between two, each with a head and one chef waiting.
  level->machinePositions = {Vec3(-2.0f, 1.0f, 2.0f), Vec3(2.0f, 1.0f, 2.0f),
                             Vec3(0.0f, 1.0f, 2.0f)};
  progress().chefLevel = 0;
  progress().machineLevel = 2;
  Coordinator& d = Build();
  RunFrames(1);
  const std::vector<Chef*> chefs = QueueChefs(d, {0, 1, 0, 1});
  const Machine& left = *d.Machines()[0];
  const Machine& right = *d.Machines()[1];
  Chef& leftWaiting = *chefs[2];
  Chef& rightWaiting = *chefs[3];
  ASSERT_EQ(PlaceIn(left, leftWaiting), 1);
  ASSERT_EQ(PlaceIn(right, rightWaiting), 1);
  // Mirror images about the new machine, each half a unit inside its own machine: the same
  // gain for both, and once one has moved the other loses by moving.
  leftWaiting.GetTransform().SetPosition(left.queue->GetTransform().Position() +
                                         Vec3(0.5f, 0.0f, 0.0f));
  rightWaiting.GetTransform().SetPosition(right.queue->GetTransform().Position() -
                                          Vec3(0.5f, 0.0f, 0.0f));
  ASSERT_EQ(left.queue->CalculateWeight(leftWaiting.queueUser.Get()),
            right.queue->CalculateWeight(rightWaiting.queueUser.Get()));

  d.AddMachine();
  ASSERT_EQ(d.Machines().size(), 3u);
  const Machine& built = *d.Machines()[2];
  EXPECT_EQ(PlaceIn(built, leftWaiting), 0);
  EXPECT_EQ(MachineOf(leftWaiting), &built);
  EXPECT_EQ(PlaceIn(right, rightWaiting), 1);
  EXPECT_EQ(MachineOf(rightWaiting), &right);
  EXPECT_EQ(built.queue->Length(), 1);
}

}  // namespace
