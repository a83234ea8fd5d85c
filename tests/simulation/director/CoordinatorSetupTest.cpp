#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "simulation/stations/Customer.h"

namespace {

using simulation::Coordinator;

class CoordinatorSetupTest : public testing_support::DirectorFixture {};

TEST_F(CoordinatorSetupTest, SavedLevelsAreBoundedByTheAnchors) {
  struct Case {
    const char* name;
    int32_t machineLevel, machine2Level, chefLevel, chef2Level;
    size_t machines, mergedMachines, chefs, mergedChefs;
  };
  const Case cases[] = {
      {"a new game", 1, 0, 1, 0, 1, 0, 1, 0},
      {"more saved than anchors", 5, 4, 4, 9, 3, 3, 2, 2},
      {"some merged", 3, 1, 2, 1, 3, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World own(1);
    simulation::MemoryProgressStore& saved = own.GetSystem<simulation::DirectorLinks>().Memory();
    saved.machineLevel = c.machineLevel;
    saved.machine2Level = c.machine2Level;
    saved.chefLevel = c.chefLevel;
    saved.chef2Level = c.chef2Level;
    Coordinator& d = BuildIn(own);
    own.Step(step);
    EXPECT_EQ(d.Counters().size(), 2u);
    EXPECT_EQ(d.Machines().size(), c.machines);
    size_t merged = 0;
    for (const auto& m : d.Machines()) merged += m->level == 2 ? 1 : 0;
    EXPECT_EQ(merged, c.mergedMachines);
    EXPECT_EQ(d.Chefs().size(), c.chefs);
    merged = 0;
    for (const auto& chef : d.Chefs()) merged += chef->level == 2 ? 1 : 0;
    EXPECT_EQ(merged, c.mergedChefs);
    // Counters come first and nobody has ordered: every chef is idle, in creation order.
    ASSERT_EQ(d.WaitingChefs().size(), c.chefs);
    for (size_t i = 0; i < c.chefs; ++i) EXPECT_EQ(d.WaitingChefs()[i], d.Chefs()[i]);
    EXPECT_EQ(d.Customers().size(), 1u) << "the first pedestrian comes during the set-up";
  }
}

TEST_F(CoordinatorSetupTest, WithoutCounterAnchorsThereAreNoCountersAndNoChefs) {
  level->counterPositions.clear();
  progress().chefLevel = 3;
  Coordinator& d = Build();
  RunFrames(1);
  EXPECT_TRUE(d.Counters().empty());
  EXPECT_TRUE(d.Chefs().empty());
}

TEST_F(CoordinatorSetupTest, WithoutABoostTheNextPedestrianWaitsForTheBuyer) {
  Coordinator& d = Build();
  RunFrames(1);
  ASSERT_EQ(d.ActiveCustomers().size(), 1u);
  RunSeconds(5.0);  // ten spawn cycles, all while the first buyer is unfinished
  EXPECT_EQ(d.Customers().size(), 1u);
  // Served, the buyer leaves the active list; the next cycle brings the next pedestrian.
  for (int i = 0; i < 60 * 60 && !d.ActiveCustomers().empty(); ++i) RunFrames(1);
  ASSERT_TRUE(d.ActiveCustomers().empty()) << "the first order was never finished";
  RunSeconds(0.5 + 2 * step);
  EXPECT_EQ(d.ActiveCustomers().size(), 1u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CoordinatorSetupTest, ATapRaisesTheSpeedWhichHoldsThenDecaysInRealTime) {
  progress().chefLevel = 2;
  Coordinator& d = Build();
  RunFrames(2);
  ASSERT_FLOAT_EQ(d.Speed(), 1.0f);
  world.SetTimeScale(0.5f);  // the step runs on real time: game time must not matter

  d.OnTap();
  EXPECT_FLOAT_EQ(d.TargetSpeed(), 7.0f);  // maxSpeed + minTapInterval * speedChange
  RunFrames(10);
  EXPECT_GT(d.Speed(), 1.0f);
  EXPECT_LT(d.Speed(), 3.0f);
  RunFrames(8);  // about a quarter of a second after the tap
  EXPECT_FLOAT_EQ(d.Speed(), 3.0f);
  RunFrames(119 - 18);  // just before 2 s: the target is still above maxSpeed
  EXPECT_FLOAT_EQ(d.Speed(), 3.0f);
  RunFrames(180 - 119);  // 3 s after the tap the target is back at 1
  EXPECT_NEAR(d.TargetSpeed(), 1.0f, 1e-4f);
  EXPECT_NEAR(d.Speed(), 1.84f, 0.02f);
  // Every chef and machine runs at the director's speed; customers never hurry.
  for (const auto& chef : d.Chefs()) EXPECT_FLOAT_EQ(chef->taskManager->Speed(), d.Speed());
  for (const auto& machine : d.Machines()) EXPECT_FLOAT_EQ(machine->Speed(), d.Speed());
  for (const auto& customer : d.Customers()) {
    EXPECT_FLOAT_EQ(customer->taskManager->Speed(), 1.0f);
  }
  RunSeconds(6.0);
  EXPECT_LT(d.Speed(), 1.01f);
}

TEST_F(CoordinatorSetupTest, WhilePausedNothingIsCreatedAndTapsDoNothing) {
  Coordinator& d = Build();
  RunFrames(1);
  d.Pause();
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.0f);
  const size_t customers = d.Customers().size();
  d.OnTap();
  d.AddChef();
  d.AddCustomer();
  d.AddMachine();
  RunFrames(30);
  EXPECT_FLOAT_EQ(d.TargetSpeed(), 1.0f);
  EXPECT_EQ(d.Chefs().size(), 1u);
  EXPECT_EQ(d.Machines().size(), 1u);
  EXPECT_EQ(d.Customers().size(), customers);
  d.Resume();
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
}

}  // namespace
