/*
 * Checks the money side of the director: what a payment credits, how a balance is held within
 * int32_t, what the next level costs and what the buttons show. The tests write levels and coins
 * straight into the progress store, call the director, then compare the store with the recorded
 * screens. Most build the level and step one frame first; the price lookup is static and needs no
 * level. The last test lets the game itself earn a payment and removes the level while a delayed
 * call is still pending.
 */
#include <limits>

#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "FlowHelpers.h"
#include "simulation/director/DirectorStats.h"

namespace {

using simulation::Coordinator;

class EconomyTest : public testing_support::DirectorFixture {};

// A level reads the tier one below it, so level 2 pays at 1.5: 7 gives 10.5 and pays 10, and 1
// gives 1.5 and pays 1. Level 9 is past the two tiers and still pays at 1.5.
TEST_F(EconomyTest, PaymentsUseTheIncomeTierAndRoundDown) {
  struct Case {
    int32_t incomeLevel;
    int price;
    int32_t paid;
  };
  // Tier 0 pays at 1.0, tier 1 at 1.5; past the table the last tier holds.
  const Case cases[] = {{1, 10, 10}, {2, 7, 10},  {2, 10, 15},
                        {2, 1, 1},   {9, 10, 15}, {std::numeric_limits<int32_t>::max(), 10, 15}};
  Coordinator& d = Build();
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    progress().incomeLevel = c.incomeLevel;
    progress().coins = 100;
    d.Pay(c.price);
    EXPECT_EQ(progress().coins, 100 + c.paid);
    EXPECT_EQ(screens.coins, 100 + c.paid) << "the screens are refreshed";
  }
  EXPECT_TRUE(screens.upgradeTutorial) << "every payment shows the upgrade hint until it is done";
}

TEST_F(EconomyTest, TheBalanceStopsAtTheTopOfItsRangeInsteadOfWrapping) {
  Coordinator& d = Build();
  RunFrames(1);
  progress().coins = std::numeric_limits<int32_t>::max() - 3;
  d.Pay(10);
  EXPECT_EQ(progress().coins, std::numeric_limits<int32_t>::max());
  // The statistic counts what was credited, not what was offered: only 3 of the 10 coins fitted.
  EXPECT_EQ(world.GetSystem<simulation::DirectorStats>().coinsEarned, 3);

  // However large the factor: held at the top, never wrapped (UBSan watches the sums).
  progress().coins = 5;
  progress().incomeLevel = 1;
  // Ten times 1e38 is beyond the largest float, about 3.4e38, so the amount has to be limited
  // before it becomes an integer; converting such a value directly is undefined.
  d.upgrades[content::UpgradeKind::Income][0].value = 1e38f;
  d.Pay(10);
  EXPECT_EQ(progress().coins, std::numeric_limits<int32_t>::max());
  // Ordered comparisons with NaN are false, so a plain upper limit would not catch it and it needs
  // a case of its own.
  d.upgrades[content::UpgradeKind::Income][0].value = std::numeric_limits<float>::quiet_NaN();
  progress().coins = 5;
  d.Pay(10);
  EXPECT_EQ(progress().coins, 5) << "a factor that is no number pays nothing";
}

TEST_F(EconomyTest, ASavedLevelAtTheTopOfItsRangeBuysNothingMoreAndShowsMax) {
  Coordinator& d = Build();
  RunFrames(1);
  progress().coins = 1'000'000;
  progress().popularityLevel = std::numeric_limits<int32_t>::max();  // boosts reuse the last tier
  // Coins and a price are both at hand here, since popularity repeats its last tier. What refuses
  // the purchase is that the saved level cannot be raised by one without overflowing.
  const simulation::PurchaseCheck check = d.CanBuy(content::UpgradeKind::Popularity);
  EXPECT_EQ(check.refusal, simulation::PurchaseRefusal::MaxLevel);
  EXPECT_FALSE(d.UpgradePopularity());
  EXPECT_EQ(progress().popularityLevel, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(progress().coins, 1'000'000);
  d.UpdateUI();
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Popularity].price, -1) << "shown as Max";
}

// The saved level is the index into the table: level 2 costs 30, and level 3 has no entry and
// gives -1. With reuse, level 7 falls back to the last entry, but an empty table has none to
// repeat and still gives -1.
TEST_F(EconomyTest, PricesComeFromTheSavedLevelAndEndAtTheTable) {
  const std::vector<content::UpgradeScriptableObject> table = {{10, 5}, {20, 10}, {30, 15}};
  EXPECT_EQ(Coordinator::GetNextLevelPrice(table, 0, false), 10);
  EXPECT_EQ(Coordinator::GetNextLevelPrice(table, 2, false), 30);
  EXPECT_EQ(Coordinator::GetNextLevelPrice(table, 3, false), -1);
  EXPECT_EQ(Coordinator::GetNextLevelPrice(table, 7, true), 30) << "boosts reuse the last tier";
  EXPECT_EQ(Coordinator::GetNextLevelPrice({}, 0, true), -1);
}

TEST_F(EconomyTest, ButtonsShowLevelsPricesAndWhetherTheyCanBePressed) {
  progress().coins = 60;
  Coordinator& d = Build();
  RunFrames(1);
  // One chef of two counter anchors, one machine of three, income level 1.
  EXPECT_EQ(screens.coins, 60);
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Chef].level, 1);
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Chef].price, 60);
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Chef].enabled)
      << "coins equal to the price are enough";
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Machine].price, 50);
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Machine].enabled);
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Income].price, 40);
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Popularity].price, 30);
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Popularity].enabled);
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Chef2].price, 150);
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Chef2].enabled);

  progress().chefLevel = 3;  // past the end of the chef table
  // The store's fields are plain values that tell nobody of a change, so the screens keep the old
  // price until the director refreshes them.
  d.UpdateUI();
  EXPECT_EQ(screens.buttons[content::UpgradeKind::Chef].price, -1);
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Chef].enabled);
}

TEST_F(EconomyTest, ALevelRemovedRightAfterAPaymentTakesItsDelayedCallsWithIt) {
  Coordinator& d = Build();
  RunFrames(1);
  const bool paid = testing_support::StepUntil(
      world, step, [&] { return progress().coins > 0; }, 60.0);
  ASSERT_TRUE(paid);
  RunFrames(2);  // the customer has released the counter: its line moves up in 0.5 s

  world.Destroy(&d.GetGameObject());
  // One second outlasts the 0.5 s delay, so a call that survived the level would run in this
  // stretch. The reference d must not be used after the level is destroyed.
  RunSeconds(1.0);
  EXPECT_EQ(world.FindObjectOfType<simulation::Coordinator>(), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
