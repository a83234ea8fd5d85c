/*
 * Follows buyers from the street to a counter and out again, and checks how FindCounter and
 * AddCounter spread them over the lines. The first test lets the simulation run and stops at each
 * stage to compare the task lists of buyer and chef. The others place buyers by hand and call
 * FindCounter themselves, which gives a buyer its place in line at once, without a frame.
 */
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "FlowHelpers.h"
#include "simulation/stations/UseCounterTask.h"
#include "simulation/stations/UseMachineTask.h"
#include "simulation/stations/UseQueueTask.h"

namespace {

using engine::Vec3;
using simulation::Coordinator;
using simulation::Customer;
using Names = std::vector<std::string>;
using testing_support::StepUntil;
using testing_support::TaskNames;

class CustomerFlowTest : public testing_support::DirectorFixture {
 protected:
  // A buyer standing at `at`, its walk in dropped: ready for a counter search.
  Customer& BuyerAt(Coordinator& d, Vec3 at) {
    // Only the position is set here. Tests call FindCounter before the next frame, and that call
    // replaces the buyer's tasks with those of its search result.
    d.AddCustomer();
    Customer& customer = *d.Customers().back();
    customer.GetTransform().SetPosition(at);
    return customer;
  }
  simulation::Counter* CounterOf(const Customer& customer) const {
    // The answer is null before a counter is chosen and again once the buyer is served there,
    // because UseCounterTask has then left the list.
    auto* use = customer.taskManager->FindTask<simulation::UseCounterTask>();
    return use != nullptr ? use->counter.Get() : nullptr;
  }
};

TEST_F(CustomerFlowTest, ABuyersWholeRoadFromTheStreetToVanishing) {
  Coordinator& d = Build();
  RunFrames(1);
  ASSERT_EQ(d.Customers().size(), 1u);
  // A Ref, since the buyer is destroyed during the test and Exists() is asked afterwards; the
  // plain reference to its task list must not be used past that point.
  engine::Ref<Customer> buyer = d.Customers().front();
  simulation::TaskManager& list = *buyer->taskManager;
  EXPECT_EQ(TaskNames(list), (Names{"MoveTask", "FindCounterTask"}));

  ASSERT_TRUE(StepUntil(
      world, step, [&] { return CounterOf(*buyer) != nullptr; }, 30.0));
  // Kept now, because CounterOf gives null as soon as the buyer reaches the counter.
  simulation::Counter& counter = *CounterOf(*buyer);
  EXPECT_EQ(TaskNames(list).back(), "UseCounterTask");

  ASSERT_TRUE(StepUntil(
      world, step, [&] { return counter.GetCustomer() == buyer.Get(); }, 30.0));
  EXPECT_EQ(TaskNames(list), (Names{"OrderTask", "WaitTask", "MoveTask", "MoveTask", "MoveTask",
                                    "DestroyCustomerTask"}));
  simulation::Chef& chef = *d.Chefs().front();
  EXPECT_EQ(TaskNames(*chef.taskManager), (Names{"MoveTask", "ProgressTask", "TakeOrderTask"}));
  EXPECT_EQ(chef.currentCounter.Get(), &counter);
  EXPECT_TRUE(d.WaitingChefs().empty());
  EXPECT_TRUE(screens.tapTutorial) << "a chef was sent to an order";
  // OrderTask is still first in the list, so it takes one more frame before the order can be read.
  RunFrames(1);
  ASSERT_TRUE(buyer->GetOrder().has_value());
  EXPECT_EQ(buyer->GetOrder()->product, d.Machines().front()->product);

  ASSERT_TRUE(StepUntil(
      world, step, [&] { return chef.taskManager->FindTask<simulation::UseMachineTask>(); }, 30.0));
  EXPECT_EQ(TaskNames(*chef.taskManager),
            (Names{"UseQueueTask", "UseMachineTask", "MoveTask", "FinishOrderAsChefTask"}));

  ASSERT_TRUE(StepUntil(
      world, step, [&] { return progress().coins > 0; }, 60.0));
  // The price is read through the buyer, so this has to come before the wait for it to vanish.
  EXPECT_EQ(progress().coins, buyer->GetOrder()->product->price) << "income factor 1";
  EXPECT_EQ(screens.coins, progress().coins);
  EXPECT_TRUE(screens.upgradeTutorial);
  // Leaving the active list comes before vanishing: the buyer still has to walk off, and the chef
  // is already free meanwhile.
  ASSERT_TRUE(StepUntil(
      world, step, [&] { return d.ActiveCustomers().empty(); }, 5.0));
  EXPECT_EQ(d.WaitingChefs().size(), 1u) << "no counter waits: the chef is idle again";
  EXPECT_FALSE(chef.currentCounter.Exists());

  ASSERT_TRUE(StepUntil(
      world, step, [&] { return !buyer.Exists(); }, 60.0));
  // Other pedestrians may have arrived by now, so the list is searched for the buyer, not expected
  // to be empty.
  for (const auto& customer : d.Customers()) EXPECT_NE(customer, buyer);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CustomerFlowTest, EqualWeightsGoToTheEarlierCounter) {
  Coordinator& d = Build();
  RunFrames(1);
  Customer& customer = BuyerAt(d, Vec3(0.0f, 0.0f, -9.0f));  // halfway between the two
  d.FindCounter(customer);
  EXPECT_EQ(CounterOf(customer), d.Counters()[0].Get());
  EXPECT_EQ(d.Counters()[0]->queue->Length(), 1);
}

TEST_F(CustomerFlowTest, WhenTheCheapestCounterIsFullTheBuyerRetriesEverySecond) {
  // The second counter is so far off that its distance outweighs a full line at the first, which
  // therefore stays the cheapest.
  level->counterPositions = {Vec3(-2.0f, 0.0f, -4.0f), Vec3(100.0f, 0.0f, -4.0f)};
  progress().chefLevel = 0;  // nobody serves, so the line stays full
  Coordinator& d = Build();
  RunFrames(1);
  // Each FindCounter call below lengthens this line at once, so the loop ends without running a
  // frame.
  simulation::Counter& near = *d.Counters()[0];
  while (!near.IsFull()) d.FindCounter(BuyerAt(d, Vec3(-2.0f, 0.0f, -5.0f)));
  log.Clear();

  Customer& late = BuyerAt(d, Vec3(-2.0f, 0.0f, -9.0f));
  d.FindCounter(late);
  EXPECT_EQ(log.Infos(), (std::vector<std::string>{"All counters are full!"}));
  EXPECT_EQ(TaskNames(*late.taskManager), (Names{"WaitTask", "FindCounterTask"}));
  ASSERT_EQ(d.WaitingCustomers().size(), 1u);
  RunSeconds(1.0 + 2 * step);
  EXPECT_EQ(log.Infos().size(), 2u) << "asked again after one second";
  ASSERT_EQ(d.WaitingCustomers().size(), 1u) << "listed once however often it fails";
  EXPECT_EQ(d.WaitingCustomers().back().Get(), &late);
  EXPECT_EQ(d.Counters()[1]->queue->Length(), 0) << "only the cheapest counter is tried";
}

TEST_F(CustomerFlowTest, ANewCounterTakesWaitingBuyersWhileEachGainsButNeverTheHead) {
  level->counterPositions = {Vec3(-2.0f, 0.0f, -4.0f)};
  progress().chefLevel = 0;  // the head stays at the counter
  Coordinator& d = Build();
  RunFrames(1);
  simulation::Counter& old = *d.Counters()[0];
  std::vector<Customer*> line;
  for (int i = 0; i < 4; ++i) {
    // Buyers stand 0.8 apart, at z -4.8, -5.6, -6.4 and -7.2, and join in that order, so the index
    // in the vector is also the place in line.
    line.push_back(&BuyerAt(d, Vec3(-2.0f, 0.0f, -4.8f - 0.8f * static_cast<float>(i))));
    d.FindCounter(*line.back());
  }
  RunFrames(10);  // everyone is on its spot; those behind the head wait

  engine::GameObject& anchor = world.CreateObject("NewAnchor");
  anchor.GetTransform().SetPosition(Vec3(2.0f, 0.0f, -4.0f));
  // The level's single anchor already holds the first counter, so a free one has to be listed
  // before AddCounter.
  d.counterPositions.emplace_back(&anchor);
  d.AddCounter();
  ASSERT_EQ(d.Counters().size(), 2u);
  // Counting the buyers ahead: the last goes from three to none and the third from two to one,
  // while the second would go from one to two.
  simulation::Counter& added = *d.Counters()[1];
  // The last in line gains most and goes first; then the third; the second would lose.
  EXPECT_EQ(added.queue->UserAt(0), line[3]->queueUser.Get());
  EXPECT_EQ(added.queue->UserAt(1), line[2]->queueUser.Get());
  EXPECT_EQ(added.queue->Length(), 2);
  EXPECT_EQ(old.queue->Length(), 2);
  EXPECT_EQ(old.queue->UserAt(0), line[0]->queueUser.Get());
  for (Customer* moved : {line[3], line[2]}) {
    EXPECT_EQ(CounterOf(*moved), &added);
    // A moved buyer starts over with queueing, now for the new counter; nothing of its wait in the
    // old line remains in front.
    EXPECT_EQ(TaskNames(*moved->taskManager).front(), "UseQueueTask");
  }
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
