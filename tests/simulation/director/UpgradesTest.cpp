/*
 * Checks what purchases do to the kitchen, the saved progress and the screens, and when the level
 * counts as finished. Each test shapes the tables and the progress, builds the level, steps a
 * frame and then calls the same purchase methods the buttons stand for. The constructor hooks the
 * level-end callback before any level exists, so a completion at any point is counted. Several
 * tests change the store after the first frame, which works because the director reads it again at
 * each purchase.
 */
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "FlowHelpers.h"
#include "simulation/director/DirectorStats.h"

namespace {

using simulation::Coordinator;
using testing_support::Tiers;

class UpgradesTest : public testing_support::DirectorFixture {
 protected:
  UpgradesTest() {
    // A win adds 1 and a loss adds 100, so a total of 1 can only mean a single win and no loss.
    links().levelEnd = [this](bool won) { levelEnds += won ? 1 : 100; };
  }
  double CompletedAt() { return world.GetSystem<simulation::DirectorStats>().completedAt; }

  int levelEnds = 0;
};

// The price comes from the tier at the saved level and the duration from the one after it. At
// level 0 that is 10 coins for 10 s, at level 1 it is 20 coins for 15 s. From level 2 on there is
// no later tier, so the last one gives both: 30 coins for 15 s.
TEST_F(UpgradesTest, ABoostCostsItsTierAndLastsTheNextTiersSeconds) {
  level->coordinator.upgrades[content::UpgradeKind::Popularity] =
      Tiers({{10, 5}, {20, 10}, {30, 15}});
  progress().coins = 1000;
  Coordinator& d = Build();
  RunFrames(1);
  struct Purchase {
    int32_t cost;
    float seconds;
  };
  const Purchase expected[] = {{10, 10}, {20, 15}, {30, 15}, {30, 15}};
  for (const Purchase& p : expected) {
    SCOPED_TRACE(p.cost);
    const int32_t before = progress().coins;
    ASSERT_TRUE(d.UpgradePopularity());
    EXPECT_EQ(before - progress().coins, p.cost);
    EXPECT_TRUE(d.IsPopularityBoost()) << "the boost starts inside the purchase";
    EXPECT_TRUE(screens.boostShown);
    EXPECT_FLOAT_EQ(screens.boostDuration, p.seconds);
    EXPECT_FALSE(screens.buttons[content::UpgradeKind::Popularity].enabled)
        << "no second boost while one runs";
    // The two runs stop 0.1 s before and 0.1 s after the end, which leaves room for whole frames
    // and rounding on either side.
    RunSeconds(p.seconds - 0.1);
    EXPECT_TRUE(d.IsPopularityBoost());
    RunSeconds(0.2);
    EXPECT_FALSE(d.IsPopularityBoost());
    EXPECT_FALSE(screens.boostShown);
    EXPECT_GE(screens.boostElapsed, p.seconds);
  }
  EXPECT_FALSE(screens.upgradeTutorial) << "a boost ends the upgrade hint";
  EXPECT_TRUE(progress().tutorial2Finished);
}

TEST_F(UpgradesTest, CoinsEqualToThePriceAreEnoughAndLessAreNot) {
  progress().coins = 60;
  Coordinator& d = Build();
  RunFrames(1);
  // The button was last refreshed with 60 coins and still shows the purchase as possible, so the
  // refusal has to come from a new look at the store.
  progress().coins = 59;
  EXPECT_FALSE(d.UpgradeChef());
  EXPECT_EQ(progress().chefLevel, 1);
  progress().coins = 60;
  EXPECT_TRUE(d.UpgradeChef());
  EXPECT_EQ(progress().coins, 0);
  EXPECT_EQ(progress().chefLevel, 2);
  EXPECT_EQ(d.Chefs().size(), 2u);
}

TEST_F(UpgradesTest, EveryPurchaseIsRefusedWhilePaused) {
  progress().coins = 100000;
  Coordinator& d = Build();
  RunFrames(1);
  d.Pause();
  // The six methods share one signature, which lets a single list of member pointers cover them.
  for (auto buy :
       {&Coordinator::UpgradeChef, &Coordinator::UpgradeMachine, &Coordinator::UpgradeIncome,
        &Coordinator::UpgradePopularity, &Coordinator::MergeChefs, &Coordinator::MergeMachines}) {
    EXPECT_FALSE((d.*buy)());
  }
  EXPECT_EQ(progress().coins, 100000);
  // Chef, machine and income start at 1 and the other three at 0, so the untouched sums are 3 and
  // 0. A single purchase that slipped through would raise one of them.
  EXPECT_EQ(progress().chefLevel + progress().machineLevel + progress().incomeLevel, 3);
  EXPECT_EQ(progress().popularityLevel + progress().chef2Level + progress().machine2Level, 0);
}

// A saved chef level of 2 builds two chefs, both at agent level 1. Each merge raises the first one
// still at level 1: chef 0, then chef 1, after which none is left and the button goes dark. One of
// the two machines is still at level 1, so that button stays on.
TEST_F(UpgradesTest, MergesRaiseOneLevelOneAgentAndShowTheirPopupOnlyTheFirstTime) {
  progress().coins = 100000;
  progress().chefLevel = 2;
  progress().machineLevel = 2;
  Coordinator& d = Build();
  RunFrames(1);
  ASSERT_TRUE(d.MergeChefs());
  EXPECT_EQ(d.Chefs()[0]->level, 2);
  EXPECT_EQ(d.Chefs()[1]->level, 1);
  ASSERT_TRUE(d.MergeMachines());
  EXPECT_EQ(d.Machines()[0]->level, 2);
  ASSERT_TRUE(d.MergeChefs());
  EXPECT_EQ(d.Chefs()[1]->level, 2);
  EXPECT_EQ(screens.chefPopups, 1);
  EXPECT_EQ(screens.machinePopups, 1);
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Chef2].enabled) << "every chef is level 2";
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Machine2].enabled);
}

TEST_F(UpgradesTest, ButtonsFollowTheAnchorsTheBoostAndTheLevelOneAgents) {
  progress().coins = 100000;
  progress().chefLevel = 2;  // both counter anchors have a chef
  progress().machineLevel = 3;
  progress().machine2Level = 3;  // every machine merged
  Coordinator& d = Build();
  RunFrames(1);
  // Chef level 2 still has a price of 240 in the table and the coins cover it, so only the missing
  // anchor can disable this button.
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Chef].enabled) << "no free counter anchor";
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Machine].enabled) << "no free machine anchor";
  EXPECT_FALSE(screens.buttons[content::UpgradeKind::Machine2].enabled) << "no level-1 machine";
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Chef2].enabled);
  EXPECT_TRUE(screens.buttons[content::UpgradeKind::Popularity].enabled);
  // With every machine anchor taken the machine purchase keeps the coins.
  progress().machineLevel = 1;
  // Back at level 1 the table offers a price of 50 again, while the three machines built from
  // level 3 still stand. The refusal therefore comes from the anchors and not from the end of the
  // table.
  EXPECT_FALSE(d.UpgradeMachine());
  EXPECT_EQ(progress().coins, 100000);
  EXPECT_EQ(progress().machineLevel, 1);
}

// Chef, machine and income must reach the size of their tables, here 3, 2 and 4, while each merge
// needs one less than its size, here 2 of 3. The purchases are ordered so that the second machine
// merge is the last condition to be met.
TEST_F(UpgradesTest, CompletionFiresAtTheLastRequiredPurchaseAndNeverAgain) {
  level->counterPositions.push_back(engine::Vec3(6.0f, 0.0f, -4.0f));  // three for three chefs
  auto& c = level->coordinator;
  c.upgrades[content::UpgradeKind::Chef] = Tiers({{0, 1}, {1, 2}, {1, 3}});
  c.upgrades[content::UpgradeKind::Machine] = Tiers({{0, 1}, {1, 2}});
  c.upgrades[content::UpgradeKind::Income] = Tiers({{0, 1}, {1, 1}, {1, 1}, {1, 1}});
  c.upgrades[content::UpgradeKind::Chef2] = Tiers({{1, 0}, {1, 1}, {1, 2}});
  c.upgrades[content::UpgradeKind::Machine2] = Tiers({{1, 0}, {1, 1}, {1, 2}});
  progress().coins = 1000;
  Coordinator& d = Build();
  RunFrames(1);
  auto buy = [&](bool (Coordinator::*purchase)(), bool expectDone) {
    // A failed ASSERT leaves only this lambda, not the test, so the purchases after it still run
    // and may report failures of their own.
    ASSERT_TRUE((d.*purchase)());
    EXPECT_EQ(levelEnds, expectDone ? 1 : 0);
  };
  buy(&Coordinator::UpgradeChef, false);
  buy(&Coordinator::UpgradeChef, false);                                // chef level 3: its end
  buy(&Coordinator::UpgradeMachine, false);                             // machine level 2: its end
  for (int i = 0; i < 3; ++i) buy(&Coordinator::UpgradeIncome, false);  // income 4
  buy(&Coordinator::MergeChefs, false);
  buy(&Coordinator::MergeChefs, false);  // chef merges at 2: one short of the end
  buy(&Coordinator::MergeMachines, false);
  buy(&Coordinator::MergeMachines, true);  // the last condition
  EXPECT_TRUE(progress().hasFinished);
  // No frame passes between the purchase and this check, so the clock has not moved and the times
  // can be compared exactly.
  EXPECT_DOUBLE_EQ(CompletedAt(), world.GetTime().Clock());
  buy(&Coordinator::MergeChefs, true);  // the third merge still sells, and fires nothing
  EXPECT_EQ(progress().chef2Level, 3);

  // A later level (or a restarted game) with the saved flag never fires it again.
  engine::World again(2);
  int laterEnds = 0;
  auto& laterLinks = again.GetSystem<simulation::DirectorLinks>();
  // The whole store is copied, the finished flag included, before the first step runs the set-up.
  // The chef merges are then put back to 2, so that a third can be bought while all the conditions
  // hold: without the flag this purchase would fire.
  laterLinks.Memory() = progress();
  laterLinks.levelEnd = [&laterEnds](bool) { ++laterEnds; };
  laterLinks.Memory().chef2Level = 2;
  Coordinator& later = BuildIn(again);
  again.Step(step);
  ASSERT_TRUE(later.MergeChefs());
  EXPECT_EQ(laterEnds, 0);
}

// One less than a table of one is 0, so the merges are met from the start, as are chef and income
// at 1 of 1. Only the machine is short, and its 5 coins are exactly what the store holds.
TEST_F(UpgradesTest, OneTierMergeTablesLeaveCompletionToChefMachineAndIncome) {
  auto& c = level->coordinator;
  c.upgrades[content::UpgradeKind::Chef] = Tiers({{0, 1}});
  c.upgrades[content::UpgradeKind::Machine] = Tiers({{0, 1}, {5, 2}});
  c.upgrades[content::UpgradeKind::Income] = Tiers({{0, 1}});
  c.upgrades[content::UpgradeKind::Chef2] = Tiers({{50, 0}});
  c.upgrades[content::UpgradeKind::Machine2] = Tiers({{50, 0}});
  progress().coins = 5;
  Coordinator& d = Build();
  RunFrames(1);
  ASSERT_TRUE(d.UpgradeMachine());
  EXPECT_EQ(levelEnds, 1) << "0 >= 0 for both merges";
}

TEST_F(UpgradesTest, ThreeTapsWhileAChefWorksEndTheTapHint) {
  Coordinator& d = Build();
  RunFrames(1);
  d.OnTap();  // every chef idle: not counted
  EXPECT_EQ(d.TutorialTapCount(), 3);
  // Fewer waiting chefs than chefs means that at least one is working, which is what makes a tap
  // count. From here the count goes 3, 2, 1, 0.
  ASSERT_TRUE(testing_support::StepUntil(
      world, step, [&] { return d.WaitingChefs().size() < d.Chefs().size(); }, 60.0));
  EXPECT_TRUE(screens.tapTutorial);
  d.OnTap();
  d.OnTap();
  EXPECT_TRUE(screens.tapTutorial);
  EXPECT_FALSE(progress().tutorial1Finished);
  d.OnTap();
  EXPECT_FALSE(screens.tapTutorial);
  EXPECT_TRUE(progress().tutorial1Finished);
  d.OnTap();
  EXPECT_EQ(d.TutorialTapCount(), 0) << "once saved, the count stands still";
}

TEST_F(UpgradesTest, TheUpgradeHintComesBackAfterEveryPaymentUntilABoostIsBought) {
  Coordinator& d = Build();
  RunFrames(1);
  for (int i = 0; i < 3; ++i) {
    // Cleared by hand, so that each round shows this payment raising the hint and not an earlier
    // one.
    screens.upgradeTutorial = false;
    d.Pay(5);
    EXPECT_TRUE(screens.upgradeTutorial) << "payment " << i;
  }
  progress().coins = 100;
  ASSERT_TRUE(d.UpgradePopularity());
  EXPECT_FALSE(screens.upgradeTutorial);
  d.Pay(5);
  EXPECT_FALSE(screens.upgradeTutorial);
}

}  // namespace
