/*
 * Checks what a counter does with its line and its customer: Finish moves the line up after half a
 * second of real time, a counter destroyed within that delay never does, and the stored customer
 * reads as null once its object is destroyed. The line tests queue two customers, the second with
 * a wait task as if it already stood on its spot.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "engine/scene/Transform.h"
#include "simulation/stations/Counter.h"
#include "simulation/tasks/WaitTask.h"

namespace {

using engine::Vec3;

class CounterTest : public testing_support::ServiceFixture {
 protected:
  // Two customers in line; the second waits on its spot.
  void FillLine() {
    Queue(first);
    Queue(second);
    second.taskManager->AddTask(std::make_unique<simulation::WaitTask>());
  }

  simulation::Customer& first = MakeCustomer("First", Vec3(0, 0, -1));
  simulation::Customer& second = MakeCustomer("Second", Vec3(0, 0, -2));
};

TEST_F(CounterTest, TheLineMovesUpHalfASecondOfRealTimeLaterWhateverTheTimeScale) {
  // A time scale of 0 is the telling case: a delay counted in scaled time would never run out.
  for (float timeScale : {0.0f, 1.0f, 3.0f}) {
    SCOPED_TRACE(timeScale);
    FillLine();
    world.SetTimeScale(timeScale);
    counter.Finish();
    RunFrames(31);  // 0.5 s is 32 frames of 1/64 s
    EXPECT_EQ(counter.queue->Length(), 2);
    RunFrames(1);
    ASSERT_EQ(counter.queue->Length(), 1);
    EXPECT_EQ(counter.queue->UserAt(0), second.queueUser.Get());
    // Empties the line and the second customer's tasks so that the next pass can call FillLine
    // again.
    counter.queue->Remove(second.queueUser.Get());
    second.taskManager->SetTasks({});
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CounterTest, ACounterRemovedWithinTheDelayNeverMovesItsLine) {
  FillLine();
  counter.Finish();
  // 0.2 s lies inside the 0.5 s delay, and the second that follows runs well past its end.
  RunSeconds(0.2);
  world.Destroy(&counter.GetGameObject());
  RunSeconds(1.0);
  // Under ASan a call on the freed counter would have stopped the run.
  EXPECT_NE(simulation::TaskAs<simulation::WaitTask>(second.taskManager->Head()), nullptr)
      << "nobody was told to walk up";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CounterTest, TheCustomerReadsAsNoneOnceItIsDestroyed) {
  counter.SetCustomer(&first);
  EXPECT_EQ(counter.GetCustomer(), &first);
  world.Destroy(&first.GetGameObject());
  EXPECT_EQ(counter.GetCustomer(), nullptr) << "already while being destroyed";
}

}  // namespace
