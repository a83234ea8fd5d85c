/*
 * Checks the tasks customers and chefs run at a counter, mostly through the calls a recording
 * director notes as text. Most tests give tasks to the agents' runners and step the world a frame
 * at a time, because a runner steps one task per frame and the exact frame of each effect matters.
 * The last test skips the runners and executes tasks directly with a director that has been
 * destroyed.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/scene/Transform.h"
#include "simulation/stations/DestroyCustomerTask.h"
#include "simulation/stations/FindCounterTask.h"
#include "simulation/stations/FinishOrderAsChefTask.h"
#include "simulation/stations/FinishOrderAsCustomerTask.h"
#include "simulation/stations/HandleOrderTask.h"
#include "simulation/stations/OrderTask.h"
#include "simulation/stations/PayTask.h"
#include "simulation/stations/TakeOrderTask.h"
#include "simulation/stations/UseCounterTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/WaitTask.h"
#include "tasks/ProbeTask.h"

namespace {

using engine::Vec3;
using simulation::Chef;
using simulation::Customer;
using simulation::DirectorRef;
using simulation::TaskPtr;
using testing_support::ProbeTask;

class ServiceTasksTest : public testing_support::ServiceFixture {
 protected:
  // Created first, so in each frame the customers run before the chef.
  Customer& alice = MakeCustomer("Alice", Vec3(0, 0, -1));
  Customer& bob = MakeCustomer("Bob", Vec3(0, 0, -2));
  // Stands on the template's take-order position, as Alice and Bob stand on its first two waiting
  // spots, (0, 0, -1) and (0, 0, -2). The counter is at the origin, so these world points match
  // the template's local ones.
  Chef& chef = MakeChef("Chef", Vec3(0, 1, 1));
};

// Counting from the frame after the task is given: the chef lets go in frame 1, Alice holds the
// product in frame 2, the chef's task finishes in frame 16, the product lands in 17, she pays in
// 18 and the order ends in 19. Frame 20 is the first in which her next task steps.
TEST_F(ServiceTasksTest, AHandOverAtChefSpeedTwoTakesAQuarterOfASecond) {
  Queue(alice);
  Queue(bob);
  // Keeps Alice standing at the counter; leave sits behind it and can step only once this wait and
  // the work put before it are finished.
  GiveTo<simulation::WaitTask>(*alice.taskManager);
  auto* leave = GiveTo<ProbeTask>(*alice.taskManager);
  chef.taskManager->SetSpeed(2.0f);
  simulation::Product& product =
      MakeProduct(chef.productTaker->ProductHolder()->GetTransform().Position());
  chef.productTaker->Take(&product, 0.0f);
  RunFrames(1);
  auto* handOver =
      GiveTo<simulation::FinishOrderAsChefTask>(*chef.taskManager, &director, &chef, &counter);
  auto* chefNext = GiveTo<ProbeTask>(*chef.taskManager);

  RunFrames(1);
  EXPECT_TRUE(handOver->HasStarted());
  EXPECT_EQ(chef.productTaker->GetProduct(), nullptr) << "out of the chef's hands";
  RunFrames(1);
  EXPECT_EQ(alice.productTaker->GetProduct(), &product);
  EXPECT_EQ(product.GetTransform().Parent(), &alice.productTaker->ProductHolder()->GetTransform());

  // 0.25 s is 16 frames: the chef's count from its first step, the jump's from the customer's
  // first step a frame later.
  RunFrames(13);
  EXPECT_FALSE(handOver->Finished());
  RunFrames(1);
  EXPECT_TRUE(handOver->Finished());  // swept, and freed, at the next frame
  EXPECT_NE(product.GetTransform().LocalPosition(), Vec3(0.0f)) << "still in the air";
  RunFrames(1);
  EXPECT_EQ(product.GetTransform().LocalPosition(), Vec3(0.0f));
  EXPECT_TRUE(director.calls.empty());
  RunFrames(1);
  EXPECT_EQ(director.calls, std::vector<std::string>{"Pay 5"});
  RunFrames(1);
  EXPECT_EQ(director.calls, (std::vector<std::string>{"Pay 5", "FinishOrder Chef Alice"}));
  // The chef's task finished in frame 16, so the probe behind it stepped in frames 17, 18 and 19.
  EXPECT_EQ(chefNext->steps, 3) << "the chef went on once it had stood by";
  EXPECT_EQ(leave->steps, 0);
  RunFrames(1);
  EXPECT_EQ(leave->steps, 1) << "the task and the finished wait go in one sweep";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceTasksTest, TheOrderEndsWithTheCustomerWhoStoodAtTheCounter) {
  Queue(alice);
  Queue(bob);
  // Given straight to Alice's runner, without the chef's half or a product, so the end of the
  // order is seen by itself. Bob is in line to show who is first before and after she leaves.
  GiveTo<simulation::FinishOrderAsCustomerTask>(*alice.taskManager, &director, &chef, &counter);
  RunFrames(1);
  EXPECT_EQ(director.calls, std::vector<std::string>{"FinishOrder Chef Alice"});
  EXPECT_EQ(counter.queue->UserAt(0), alice.queueUser.Get()) << "the line moves up later";
  RunSeconds(0.5);
  EXPECT_EQ(counter.queue->UserAt(0), bob.queueUser.Get());
}

TEST_F(ServiceTasksTest, EachSingleStepTaskActsOnceInItsFirstStep) {
  // Added to the line directly and not through Queue, which would also make Alice the counter's
  // customer. That is left to UseCounterTask, and the "holding Alice" in the first call shows it
  // was done.
  counter.queue->Add(alice.queueUser.Get());
  GiveTo<simulation::UseCounterTask>(*alice.taskManager, &director, &counter, &alice);
  GiveTo<simulation::OrderTask>(*alice.taskManager, &alice,
                                simulation::Order(templates.product, 1));
  GiveTo<simulation::PayTask>(*alice.taskManager, &alice, 7);
  GiveTo<simulation::DestroyCustomerTask>(*alice.taskManager, &alice);
  GiveTo<simulation::FindCounterTask>(*bob.taskManager, &director, &bob);
  GiveTo<simulation::TakeOrderTask>(*chef.taskManager, &director, &chef, &counter);
  GiveTo<simulation::HandleOrderTask>(*chef.taskManager, &director, &chef, &counter);

  // One task per runner and frame. Frame 1 gives three calls: Alice's, Bob's and the chef's
  // TakeOrderTask, which is noted as HandleOrder. Frame 2 shows the bubble and adds the chef's
  // second HandleOrder, making four. Frames 3 and 4 add the payment and the removal, making six.
  RunFrames(1);
  EXPECT_EQ(director.calls,
            (std::vector<std::string>{"PlaceOrder Alice Counter holding Alice", "FindCounter Bob",
                                      "HandleOrder Chef Counter"}));
  RunFrames(1);
  EXPECT_TRUE(alice.orderBubble->IsShown());
  EXPECT_EQ(director.calls.back(), "HandleOrder Chef Counter");
  EXPECT_EQ(director.calls.size(), 4u);
  RunFrames(2);
  EXPECT_EQ(director.calls.size(), 6u);
  EXPECT_EQ(director.calls[4], "Pay 7");
  EXPECT_EQ(director.calls[5], "RemoveCustomer Alice");
  RunFrames(2);
  EXPECT_EQ(director.calls.size(), 6u) << "each acted once";
  EXPECT_FALSE(chef.taskManager->HasTasks());
  EXPECT_FALSE(bob.taskManager->HasTasks());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceTasksTest, ACounterSearchThatReplacesTheListIsGoneFromIt) {
  auto* find = GiveTo<simulation::FindCounterTask>(*alice.taskManager, &director, &alice);
  bool oldDropped = false;
  GiveTo<ProbeTask>(*alice.taskManager)->destroyed = &oldDropped;
  auto fresh = std::make_unique<ProbeTask>();
  ProbeTask* next = fresh.get();
  // Runs inside the search task's own step and swaps the list that holds it. It moves fresh out,
  // so it can serve one call; fresh is captured by reference and has to outlive the frame.
  director.onFindCounter = [&fresh](Customer& customer) {
    std::vector<TaskPtr> list;
    list.push_back(std::move(fresh));
    customer.taskManager->SetTasks(std::move(list));
  };
  RunFrames(1);
  ASSERT_EQ(alice.taskManager->TaskList().size(), 1u);
  EXPECT_EQ(alice.taskManager->Head(), next);
  EXPECT_TRUE(oldDropped);
  (void)find;  // freed with the old list: never swept, never touched again
  RunFrames(1);
  EXPECT_EQ(next->steps, 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceTasksTest, ATaskWhoseDirectorIsGoneFinishesWithOneErrorLine) {
  engine::GameObject& gone = world.CreateObject("Gone");
  DirectorRef dead = &gone.AddComponent<testing_support::FakeDirector>();
  world.Destroy(&gone);
  // The frame lets the destruction take effect; the assertion then makes sure that dead reads as
  // null before a task is built with it.
  RunFrames(1);
  ASSERT_EQ(dead.Get(), nullptr);
  // Gives the tasks a customer, a line and a product to work with, so the missing director is the
  // one thing that can stop them.
  counter.SetCustomer(&alice);
  counter.queue->Add(alice.queueUser.Get());
  chef.productTaker->Take(&MakeProduct(Vec3(0.0f)), 0.0f);

  struct Case {
    const char* name;
    std::function<TaskPtr()> make;
  };
  // Factories and not ready tasks, so each task is built inside its own trace, after the log is
  // cleared, and is freed before the next case.
  const Case cases[] = {
      {"FindCounterTask",
       [&] { return std::make_unique<simulation::FindCounterTask>(dead, &alice); }},
      {"HandleOrderTask",
       [&] { return std::make_unique<simulation::HandleOrderTask>(dead, &chef, &counter); }},
      {"TakeOrderTask",
       [&] { return std::make_unique<simulation::TakeOrderTask>(dead, &chef, &counter); }},
      {"UseCounterTask",
       [&] { return std::make_unique<simulation::UseCounterTask>(dead, &counter, &bob); }},
      {"FinishOrderAsCustomerTask",
       [&] {
         return std::make_unique<simulation::FinishOrderAsCustomerTask>(dead, &chef, &counter);
       }},
      {"FinishOrderAsChefTask",
       [&] { return std::make_unique<simulation::FinishOrderAsChefTask>(dead, &chef, &counter); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    TaskPtr task = c.make();
    task->Execute(1.0f);
    EXPECT_TRUE(task->Finished());
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  // A second is longer than the delays in the tests above, so a hand-over or a move of the line
  // that had been started by mistake would show by now. Bob was the customer offered to
  // UseCounterTask, so Alice still being there proves it changed nothing.
  RunSeconds(1.0);
  EXPECT_EQ(counter.GetCustomer(), &alice) << "nothing changed hands";
  EXPECT_EQ(counter.queue->UserAt(0), alice.queueUser.Get());
  EXPECT_NE(chef.productTaker->GetProduct(), nullptr);
  EXPECT_FALSE(alice.taskManager->HasTasks());
  EXPECT_TRUE(director.calls.empty());
}

}  // namespace
