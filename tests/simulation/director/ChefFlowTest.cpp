/*
 * Checks how the coordinator matches chefs with counters, and chefs holding an order with
 * machines. Each test sets the saved levels before Build() and runs one frame so that the chefs,
 * counters and machines stand. It then calls CallChef, AddChef or HandleOrder directly and reads
 * the result from the idle and waiting lists and from the names of the chef's queued tasks.
 */
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "FlowHelpers.h"
#include "simulation/stations/OrderBubble.h"
#include "simulation/stations/UseMachineTask.h"

namespace {

using engine::Vec3;
using simulation::Chef;
using simulation::Coordinator;
using simulation::Counter;
using Names = std::vector<std::string>;
using testing_support::TaskNames;

class ChefFlowTest : public testing_support::DirectorFixture {
 protected:
  Vec3 TakeOrderSpot(const Counter& counter) const {
    return counter.takeOrderPosition->GetTransform().Position();
  }
  // A customer that has ordered at `counter`, as the counter's line would leave it.
  simulation::Customer& OrderedAt(Coordinator& d, Counter& counter) {
    // Links customer and counter by hand, so no walk or queue has to be simulated before
    // HandleOrder.
    d.AddCustomer();
    simulation::Customer& customer = *d.Customers().back();
    counter.SetCustomer(&customer);
    customer.SetOrder(simulation::Order(d.Machines().front()->product, 1));
    return customer;
  }
};

TEST_F(ChefFlowTest, TheNearestIdleChefTakesTheOrderAndTheLongestIdleWinsATie) {
  progress().chefLevel = 2;
  Coordinator& d = Build();
  RunFrames(1);
  Counter& counter = *d.Counters()[0];
  const Vec3 spot = TakeOrderSpot(counter);
  Chef& first = *d.WaitingChefs()[0];
  Chef& second = *d.WaitingChefs()[1];

  // Equal distances: the chef idle longest goes.
  first.GetTransform().SetPosition(spot + Vec3(1.0f, 0.0f, 0.0f));
  second.GetTransform().SetPosition(spot + Vec3(-1.0f, 0.0f, 0.0f));
  d.CallChef(counter);
  EXPECT_EQ(first.currentCounter.Get(), &counter);
  EXPECT_EQ(TaskNames(*first.taskManager), (Names{"MoveTask", "ProgressTask", "TakeOrderTask"}));
  EXPECT_EQ(d.WaitingChefs().size(), 1u);

  // The nearer of the idle chefs goes, wherever it stands in the idle list.
  d.AddChef();
  // The newest chef is behind the second one in the idle list but 0.1 from the spot against 3.0,
  // so a choice by list order alone would fail here.
  Chef& newest = *d.Chefs().back();
  newest.GetTransform().SetPosition(TakeOrderSpot(*d.Counters()[1]) + Vec3(0.1f, 0, 0));
  second.GetTransform().SetPosition(TakeOrderSpot(*d.Counters()[1]) + Vec3(3.0f, 0, 0));
  d.CallChef(*d.Counters()[1]);
  EXPECT_EQ(newest.currentCounter.Get(), d.Counters()[1].Get());
  EXPECT_FALSE(second.currentCounter.Exists());
}

TEST_F(ChefFlowTest, WithNoIdleChefCountersWaitAndANewChefTakesTheOldest) {
  progress().chefLevel = 0;
  Coordinator& d = Build();
  RunFrames(1);
  Counter& older = *d.Counters()[0];
  Counter& newer = *d.Counters()[1];
  d.CallChef(older);
  d.CallChef(newer);
  d.CallChef(older);  // listed once
  ASSERT_EQ(d.WaitingCounters().size(), 2u);

  // The new chef is matched inside AddChef, with no frame in between: it takes the front counter
  // off the waiting list and never shows up as idle.
  d.AddChef();
  Chef& chef = *d.Chefs().front();
  EXPECT_EQ(chef.currentCounter.Get(), &older);
  EXPECT_TRUE(d.WaitingChefs().empty());
  ASSERT_EQ(d.WaitingCounters().size(), 1u);
  EXPECT_EQ(d.WaitingCounters().front().Get(), &newer);
  EXPECT_FALSE(screens.tapTutorial) << "only an order that finds an idle chef shows the hint";
}

TEST_F(ChefFlowTest, TheChefQueuesAtTheCheapestFreeMachineAndRetriesWhenAllAreFull) {
  progress().chefLevel = 1;
  progress().machineLevel = 2;
  Coordinator& d = Build();
  RunFrames(1);
  Counter& counter = *d.Counters()[0];
  OrderedAt(d, counter);
  Chef& chef = *d.Chefs().front();
  // Standing on the first machine makes it the nearest, so only its full line can send the chef to
  // the other.
  chef.GetTransform().SetPosition(d.Machines()[0]->GetTransform().Position());

  // Fill the nearer machine's line with stand-ins: the chef goes to the other one.
  std::vector<simulation::QueueUser*> standIns;
  for (int i = 0; i < 3; ++i) {
    standIns.push_back(&world.CreateObject("StandIn").AddComponent<simulation::QueueUser>());
    d.Machines()[0]->queue->Add(standIns.back());
  }
  d.HandleOrder(chef, counter);
  auto* use = chef.taskManager->FindTask<simulation::UseMachineTask>();
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->machine.Get(), d.Machines()[1].Get()) << "a full machine is never chosen";
  EXPECT_EQ(TaskNames(*chef.taskManager),
            (Names{"UseQueueTask", "UseMachineTask", "MoveTask", "FinishOrderAsChefTask"}));

  // Both full: wait a second at the counter, then ask again.
  d.Machines()[1]->queue->Remove(chef.queueUser.Get());
  for (int i = 0; i < 3; ++i) {
    d.Machines()[1]->queue->Add(
        &world.CreateObject("StandIn").AddComponent<simulation::QueueUser>());
  }
  log.Clear();
  d.HandleOrder(chef, counter);
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"All machines are full!"}));
  // The exact list shows that the four machine tasks of the first order are gone, not merely
  // preceded by a wait.
  EXPECT_EQ(TaskNames(*chef.taskManager), (Names{"WaitTask", "HandleOrderTask"}));
  // The two extra steps let the wait end and HandleOrderTask run. Only one retry fits in that
  // time, so the log holds exactly two messages.
  RunSeconds(1.0 + 2 * step);
  EXPECT_EQ(log.Infos().size(), 2u);
}

}  // namespace
