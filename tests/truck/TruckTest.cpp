#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "truck/TruckFixture.h"

namespace {

using engine::Vec3;
using simulation::Coordinator;

using TruckTest = testing_support::TruckFixture;

TEST_F(TruckTest, TheFirstSegmentsSlotsComeBeforeTheDirectorsSetUpAndAPurchaseAddsTheNext) {
  truck::Truck& t = BuildTruck();
  ASSERT_EQ(director->counterPositions.size(), 1u);
  EXPECT_EQ(At(director->counterPositions[0]), Vec3(0, 1, -3));
  EXPECT_EQ(At(director->machinePositions[0]), Vec3(0, 1, 3));
  RunFrames(1);
  EXPECT_EQ(director->Counters().size(), 1u);
  EXPECT_EQ(director->Machines().size(), 1u);

  t.BuyTruckPart();
  ASSERT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(At(t.TruckParts()[1]), Vec3(2, 0, 0));
  EXPECT_EQ(At(director->counterPositions[1]), Vec3(2, 1, -3));
  EXPECT_EQ(At(director->machinePositions[1]), Vec3(2, 1, 3));
  EXPECT_EQ(director->Counters().size(), 2u);
  EXPECT_EQ(director->Machines().size(), 2u) << "the segment comes with its machine";
  EXPECT_EQ(progress().coins, 700);
  EXPECT_FALSE(t.truckBuyPart->ActiveSelf());

  RunSeconds(0.5 - 2 * step);  // the front moves half a second later, in real time
  EXPECT_EQ(At(t.truckFront), Vec3(0));
  world.SetTimeScale(0.0f);  // a paused game does not hold it back
  RunFrames(3);
  EXPECT_EQ(At(t.truckFront), Vec3(4, 0, 0));
  EXPECT_EQ(At(t.cameraFollowTarget), Vec3(3, 0, 0));
  EXPECT_TRUE(t.truckBuyPart->ActiveSelf());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TruckTest, PurchasesAreNotCheckedAgainstTheBalanceAndTwoInOnePopEndAtTheLastFront) {
  progress().coins = 200;
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  t.BuyTruckPart();
  EXPECT_EQ(progress().coins, -100) << "saved below zero";
  t.BuyTruckPart();
  EXPECT_EQ(At(t.TruckParts()[2]), Vec3(4, 0, 0));
  RunSeconds(0.6);
  EXPECT_EQ(At(t.truckFront), Vec3(6, 0, 0)) << "both place the front after the second segment";
}

TEST_F(TruckTest, WithoutAFirstSegmentNoSlotIsAddedAndTheFirstPurchaseBuildsAtZero) {
  truck::Truck& t = BuildTruck(false);
  EXPECT_TRUE(director->counterPositions.empty());
  RunFrames(1);
  t.BuyTruckPart();
  EXPECT_EQ(At(t.TruckParts()[0]), Vec3(0));
}

TEST_F(TruckTest, AMarkersSegmentBringsACounterAndOnlyAMachineSlot) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  truck::BuyTruckPart& marker = *t.markers[0];
  engine::GameObject& markerObject = marker.GetGameObject();
  t.BuyTruckPart2(marker);
  EXPECT_FALSE(markerObject.ActiveSelf());
  EXPECT_EQ(At(t.TruckParts().back()), Vec3(-2, 0, 0));
  EXPECT_EQ(director->Counters().size(), 2u);
  EXPECT_EQ(director->machinePositions.size(), 2u);
  EXPECT_EQ(director->Machines().size(), 1u) << "a later machine upgrade fills the slot";
  EXPECT_EQ(progress().coins, 700);
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Machine].enabled)
      << "the machine button can buy into the new slot";
}

TEST_F(TruckTest, AfterFiveSecondsTheWaitingAreGatheredAndTheCoinsSet) {
  truck::Truck& t = BuildTruck();
  t.waitingCustomerStartPosition = Vec3(5, 0, -6);
  RunFrames(1);
  // Fill the one counter's line, then one more has nowhere to queue: the director lists it.
  while (!director->Counters()[0]->IsFull()) {
    director->AddCustomer();
    director->FindCounter(*director->Customers().back());
  }
  director->AddCustomer();
  simulation::Customer& stuck = *director->Customers().back();
  director->FindCounter(stuck);
  ASSERT_FALSE(director->WaitingCustomers().empty());
  RunSeconds(5.0 + 2 * step);
  EXPECT_EQ(stuck.GetTransform().Position().x, 5.0f);
  EXPECT_EQ(progress().coins, t.startCoinCount);
  EXPECT_TRUE(progress().tutorial1Finished);
  EXPECT_TRUE(progress().tutorial2Finished);
}

TEST_F(TruckTest, SpaceAddsOneBuyerPerPressAndChefsStandOnTheNextSegments) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  const size_t before = director->Customers().size();
  auto& input = world.GetSystem<engine::InputSystem>();
  input.QueueKeyDown(engine::Key::Space);
  RunFrames(5);  // held down
  EXPECT_EQ(director->Customers().size(), before + 1);

  t.BuyTruckPart();
  t.BuyTruckPart();
  const size_t chefs = director->Chefs().size();
  t.AddChef();
  t.AddChef();
  ASSERT_EQ(director->Chefs().size(), chefs + 2);
  EXPECT_EQ(director->Chefs()[chefs]->GetTransform().Position(), Vec3(2, 1, 0));
  EXPECT_EQ(director->Chefs()[chefs + 1]->GetTransform().Position(), Vec3(4, 1, 0));
  t.AddChef();  // no fourth segment
  EXPECT_EQ(director->Chefs().size(), chefs + 2);
}

TEST_F(TruckTest, ATruckRemovedDuringThePopIsNotTouchedByItsScheduledMove) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  t.BuyTruckPart();
  RunFrames(6);
  world.Destroy(&director->GetGameObject());
  RunSeconds(1.0);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
