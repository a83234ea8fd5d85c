/*
 * Drives a truck through purchases, refusals and rebuilding from its saved record, and checks that
 * segments, director slots, coins and record agree. BuildTruck creates the director's level and
 * switches the truck on; the first frame then lets the director set up, and a new truck's start
 * coins are in the balance after it. From there BuyTruckPart extends the front and BuyTruckPart2
 * takes the rear offer. Tests of a saved truck write Record() before BuildTruck, so that it is
 * there when the truck wakes. Segments are two units wide, and the front piece follows a purchase
 * half a second later.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "truck/TruckFixture.h"

namespace {

using engine::Vec3;
using simulation::Coordinator;

using TruckTest = testing_support::TruckFixture;

// The slot checks stand before the first frame on purpose: the fixture cleared the level's own
// slot lists, so the one counter position found here came from the truck while it was being
// switched on. The director needs it by then, because it makes its counters and machines from
// these lists.
TEST_F(TruckTest, TheFirstSegmentsSlotsComeBeforeTheDirectorsSetUpAndAPurchaseAddsTheNext) {
  truck::Truck& t = BuildTruck();
  ASSERT_EQ(director->counterPositions.size(), 1u);
  EXPECT_EQ(At(director->counterPositions[0]), Vec3(0, 1, -3));
  EXPECT_EQ(At(director->machinePositions[0]), Vec3(0, 1, 3));
  RunFrames(1);
  EXPECT_EQ(director->Counters().size(), 1u);
  EXPECT_EQ(director->Machines().size(), 1u);
  EXPECT_EQ(progress().coins, 1000 + t.startCoinCount) << "the start coins come on top";

  // The new segment, its slots, its counter and its machine must all be there as soon as the call
  // returns. Only the front piece and its sign wait for the pop, so no frame runs between the
  // purchase and these checks.
  ASSERT_TRUE(t.BuyTruckPart());
  ASSERT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(At(t.TruckParts()[1]), Vec3(2, 0, 0));
  EXPECT_EQ(At(director->counterPositions[1]), Vec3(2, 1, -3));
  EXPECT_EQ(At(director->machinePositions[1]), Vec3(2, 1, 3));
  EXPECT_EQ(director->Counters().size(), 2u);
  EXPECT_EQ(director->Machines().size(), 2u) << "the segment comes with its machine";
  EXPECT_EQ(progress().coins, 1000 + t.startCoinCount - t.upgradeTruckCost);
  EXPECT_FALSE(t.truckBuyPart->ActiveSelf());

  // Stops two frames short of the half second, when the front must still be at 2, and the three
  // frames below carry it just past. At 60 frames a second that is 28 frames and then 31, with the
  // move due at 30.
  RunSeconds(0.5 - 2 * step);  // the front moves half a second later, in real time
  EXPECT_EQ(At(t.truckFront), Vec3(2, 0, 0));
  world.SetTimeScale(0.0f);  // a paused game does not hold it back
  RunFrames(3);
  EXPECT_EQ(At(t.truckFront), Vec3(4, 0, 0));
  EXPECT_TRUE(t.truckBuyPart->ActiveSelf());
  EXPECT_EQ(Record().GetTruck().purchases, std::vector<int32_t>{truck::TruckRecord::kFront});
  EXPECT_TRUE(log.Errors().empty());
}

// The balance is set after the first frame, since the start coins would otherwise be added to it
// and cover the price. The second frame lets the sign react to the new balance.
TEST_F(TruckTest, ASegmentTheCoinsDoNotCoverIsRefusedWithAShakeAndAGreySign) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  progress().coins = t.upgradeTruckCost - 1;
  RunFrames(1);
  EXPECT_TRUE(t.frontSign.locked->ActiveSelf());
  EXPECT_FALSE(t.frontSign.open->ActiveSelf());

  // Both ways of buying must refuse at one coin short and leave no trace: same coins, same
  // segments and counters, the offer still standing and nothing in the record.
  EXPECT_FALSE(t.BuyTruckPart());
  EXPECT_FALSE(t.BuyTruckPart2(*t.markers[0]));
  EXPECT_EQ(progress().coins, t.upgradeTruckCost - 1);
  EXPECT_EQ(t.TruckParts().size(), 1u);
  EXPECT_EQ(director->Counters().size(), 1u);
  EXPECT_TRUE(t.markers[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Record().GetTruck().purchases.empty());
  // Looks once in the middle of the shake and once after it. The final comparison is exact, so the
  // shake has to put the rotation back to identity and not just close to it.
  RunSeconds(0.05);
  const engine::Quat shaking = t.truckBuyPart->GetTransform().LocalRotation();
  EXPECT_NE(shaking, engine::IdentityQuat()) << "the sign shakes its head";
  RunSeconds(0.5);
  EXPECT_EQ(t.truckBuyPart->GetTransform().LocalRotation(), engine::IdentityQuat());

  // A balance equal to the price is enough, and the purchase takes it down to exactly 0.
  progress().coins = t.upgradeTruckCost;  // a sale later: the sign opens again
  RunFrames(1);
  EXPECT_TRUE(t.frontSign.open->ActiveSelf());
  EXPECT_TRUE(t.BuyTruckPart());
  EXPECT_EQ(progress().coins, 0);
  EXPECT_TRUE(log.Errors().empty()) << "a refusal the player meets is not an error";
}

// The start coins are added to a negative balance like any other: -570 + 200 = -370. The balance
// is not raised to zero, and the refused purchase leaves it alone.
TEST_F(TruckTest, ABalanceBelowZeroFromAnOldSaveLoadsAndBuysNothing) {
  progress().coins = -370 - 200;  // -370 once the start coins are in
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  EXPECT_EQ(progress().coins, -370);
  EXPECT_FALSE(t.BuyTruckPart());
  EXPECT_EQ(progress().coins, -370);
  EXPECT_EQ(t.TruckParts().size(), 1u);
  EXPECT_TRUE(t.frontSign.locked->ActiveSelf());
}

// Front and rear purchases in any order: the segments stand a width apart with no gap, and the
// front sits one width past the last front segment.
struct OrderCase {
  // Read from left to right, one purchase per letter. In "FRF" the front purchase lands at 2, the
  // rear one at -2 and the second front one at 4, so the front piece ends at 6.
  const char* order;  // F: at the front, R: the rear offer
  std::vector<float> segments;
  float front;
};

// Takes the truck fixture as its base, so each order starts from a fresh truck with its one offer
// untaken. That is why an order may hold only one R.
class TruckOrderTest : public testing_support::TruckFixture,
                       public testing::WithParamInterface<OrderCase> {};

// Waits 0.6 seconds after each purchase, longer than the half-second pop, so the front has settled
// before the next one. TruckParts() is in order of purchase, so the positions are sorted before
// they are compared.
TEST_P(TruckOrderTest, TheTruckIsOnePieceAfterAnyOrderOfPurchases) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  for (const char* c = GetParam().order; *c != '\0'; ++c) {
    ASSERT_TRUE(*c == 'F' ? t.BuyTruckPart() : t.BuyTruckPart2(*t.markers[0])) << *c;
    RunSeconds(0.6);
  }
  std::vector<float> xs;
  for (const auto& part : t.TruckParts()) xs.push_back(At(part).x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, GetParam().segments);
  EXPECT_EQ(At(t.truckFront), Vec3(GetParam().front, 0, 0));
}

// Names each case after its order string, which must therefore be unique and made of characters
// that gtest allows in a test name.
INSTANTIATE_TEST_SUITE_P(Orders, TruckOrderTest,
                         testing::Values(OrderCase{"RF", {-2, 0, 2}, 4},
                                         OrderCase{"FR", {-2, 0, 2}, 4},
                                         OrderCase{"RFF", {-2, 0, 2, 4}, 6},
                                         OrderCase{"FRF", {-2, 0, 2, 4}, 6},
                                         OrderCase{"FFR", {-2, 0, 2, 4}, 6}),
                         [](const auto& info) { return std::string(info.param.order); });

// No frame runs between the two purchases, so the front piece has not moved when the second is
// made. The second segment must still land at 4, which means its place cannot be read from where
// the front piece stands.
TEST_F(TruckTest, TwoPurchasesInOnePopEndWithTheFrontAfterTheSecond) {
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  t.BuyTruckPart();
  t.BuyTruckPart();
  EXPECT_EQ(At(t.TruckParts()[2]), Vec3(4, 0, 0));
  RunSeconds(0.6);
  EXPECT_EQ(At(t.truckFront), Vec3(6, 0, 0));
}

// The positions are left unsorted here to show that the record is replayed in its own order: first
// segment 0, front 2, offer 0 at -2, front 4. Coins stay at the fixture's 1000, so neither the
// price nor the start coins were applied.
TEST_F(TruckTest, TheSavedSegmentsAreBuiltAgainWithoutPayingOrTheStartCoins) {
  Record().SetTruck({true, {truck::TruckRecord::kFront, 0, truck::TruckRecord::kFront}});
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  std::vector<float> xs;
  for (const auto& part : t.TruckParts()) xs.push_back(At(part).x);
  EXPECT_EQ(xs, (std::vector<float>{0, 2, -2, 4}));
  EXPECT_FALSE(t.markers[0]->GetGameObject().ActiveSelf()) << "the offer was taken";
  EXPECT_EQ(At(t.truckFront), Vec3(6, 0, 0));
  EXPECT_EQ(director->Counters().size(), 4u);
  // The first machine (the machine level) and one with each front segment; the rear's slot
  // waits for a machine upgrade, as it did when it was bought.
  EXPECT_EQ(director->Machines().size(), 3u);
  EXPECT_EQ(progress().coins, 1000);
  EXPECT_TRUE(log.Errors().empty());
}

// The limit counts the first segment too: that one, a front and a rear purchase make 3. The rear
// one fills the truck while the front's sign is hidden for its pop, and the end of that pop is
// what would normally show the sign again.
TEST_F(TruckTest, AFullTruckSellsNothingMoreAndShowsNoSignsAlsoWhenRebuilt) {
  truck::Truck& t = BuildTruck(true, 3);
  RunFrames(1);
  const int32_t coins = progress().coins;
  ASSERT_TRUE(t.BuyTruckPart());
  ASSERT_TRUE(t.BuyTruckPart2(*t.markers[0]));  // full, inside the front's pop
  EXPECT_FALSE(t.BuyTruckPart());
  RunSeconds(0.6);  // the pop's end must not bring the sign back
  EXPECT_FALSE(t.BuyTruckPart());
  EXPECT_EQ(t.TruckParts().size(), 3u);
  EXPECT_EQ(progress().coins, coins - 2 * t.upgradeTruckCost);
  EXPECT_FALSE(t.frontSign.control->ActiveInHierarchy());
  EXPECT_EQ(Record().GetTruck().purchases.size(), 2u);
}

// The offer at the rear was never taken, so its refusal can only come from the length limit: the
// first segment and two saved front ones already make 3.
TEST_F(TruckTest, ATruckSavedAtItsLongestStartsWithoutItsSign) {
  Record().SetTruck({true, {truck::TruckRecord::kFront, truck::TruckRecord::kFront}});
  truck::Truck& t = BuildTruck(true, 3);
  RunFrames(1);
  EXPECT_EQ(t.TruckParts().size(), 3u);
  EXPECT_FALSE(t.frontSign.control->ActiveInHierarchy());
  EXPECT_FALSE(t.BuyTruckPart2(*t.markers[0]));
  EXPECT_EQ(t.TruckParts().size(), 3u);
  EXPECT_EQ(progress().coins, 1000);
}

// The level has a single offer, index 0, so 7 matches nothing and the second 0 names an offer
// already used. Each bad entry is skipped with one error, and the good one between them is still
// built.
TEST_F(TruckTest, ASavedSegmentThatIsNoOfferOfTheLevelIsLeftOutWithOneLine) {
  Record().SetTruck({true, {7, 0, 0}});
  truck::Truck& t = BuildTruck();
  RunFrames(1);
  EXPECT_EQ(t.TruckParts().size(), 2u) << "the first segment and offer 0, once";
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(TruckTest, BuyersLeftWaitingWalkToSpotsOfTheirOwnAndTheCoinsStay) {
  truck::Truck& t = BuildTruck();
  t.waitingCustomerStartPosition = Vec3(5, 0, -6);
  RunFrames(1);
  // Fill the one counter's line, then more have nowhere to queue: the director lists them.
  while (!director->Counters()[0]->IsFull()) {
    // The newest customer is at the back of the list, so each one added is the one sent to look
    // for a counter.
    director->AddCustomer();
    director->FindCounter(*director->Customers().back());
  }
  for (int i = 0; i < 10; ++i) {
    director->AddCustomer();
    director->FindCounter(*director->Customers().back());
  }
  ASSERT_EQ(director->WaitingCustomers().size(), 10u);
  progress().coins = 42;
  RunSeconds(30.0);  // the walk from the street's end
  // Some buyers may have been served in the meantime, so at least six of the ten must remain.
  // Their spots lie in rows centred on x = 5 going back from z = -6, and the pairwise check keeps
  // any two at least one spacing apart, with a little room for float rounding.
  std::vector<Vec3> spots;
  for (const auto& waiting : director->WaitingCustomers()) {
    spots.push_back(waiting->GetTransform().Position());
  }
  ASSERT_GE(spots.size(), 6u) << "one counter serves slowly";
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_LE(std::abs(spots[i].x - 5.0f), 0.5f * t.waitingSpacing * t.waitingPerRow);
    EXPECT_LE(spots[i].z, -6.0f);
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(glm::distance(spots[i], spots[j]), t.waitingSpacing - 1e-4f) << i << " " << j;
    }
  }
  EXPECT_GE(progress().coins, 42) << "the balance is the player's: sales add, nothing resets";
  // Starting from 42, a few sales stay below the start coins, so a balance set back to that amount
  // would show here.
  EXPECT_LT(progress().coins, t.startCoinCount);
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
  // The count is taken first because the director may already have chefs; the new ones follow at
  // that index. They stand on the second and third segments, at x = 2 and 4, midway between
  // counter and machine.
  const size_t chefs = director->Chefs().size();
  t.AddChef();
  t.AddChef();
  ASSERT_EQ(director->Chefs().size(), chefs + 2);
  EXPECT_EQ(director->Chefs()[chefs]->GetTransform().Position(), Vec3(2, 1, 0));
  EXPECT_EQ(director->Chefs()[chefs + 1]->GetTransform().Position(), Vec3(4, 1, 0));
  t.AddChef();  // no fourth segment
  EXPECT_EQ(director->Chefs().size(), chefs + 2);
}

// The truck is a child of the director's object and goes with it. Six frames are well inside the
// half-second pop, so the move is still pending, and the second that follows runs past its due
// time. The reference t must not be used after the Destroy.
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
