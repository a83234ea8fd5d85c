// What the player may buy, for each of the purchases: refused with too few coins, refused by
// its button's rule (or, for income, at its last level), bought otherwise. The button shows
// the same verdict the purchase gives, and a refusal leaves coins, saved level and kitchen as
// they were.
#include <gtest/gtest.h>

#include "DirectorFixture.h"

namespace {

using content::UpgradeKind;
using simulation::Coordinator;
using simulation::PurchaseRefusal;

// What the fixture's kitchen is made to be before the attempt.
enum class Setup {
  Plain,
  EveryCounterTaken,  // a developer chef fills the second counter
  EveryAnchorTaken,   // developer machines fill the machine anchors
  BoostRunning,       // a boost bought just before
  NoLevelOneAgent,    // the one chef / machine is merged already
  LastLevel,          // income at the end of its table
};

struct RuleCase {
  const char* name;
  UpgradeKind kind;
  Setup setup;
  int32_t coins;
  PurchaseRefusal refusal;
  int32_t levelAfter;
  int32_t coinsAfter;
};

// The fixture's tables: chef 0/60/240, machine 0/50/160, income 0/40, popularity 30/80,
// chef merge 150/400, machine merge 200/500; two counter and three machine anchors.
const RuleCase kCases[] = {
    {"ChefTooFewCoins", UpgradeKind::Chef, Setup::Plain, 59, PurchaseRefusal::TooFewCoins, 1, 59},
    {"ChefEveryCounterTaken", UpgradeKind::Chef, Setup::EveryCounterTaken, 1000,
     PurchaseRefusal::Rule, 1, 1000},
    {"ChefBought", UpgradeKind::Chef, Setup::Plain, 1000, PurchaseRefusal::None, 2, 940},
    {"MachineTooFewCoins", UpgradeKind::Machine, Setup::Plain, 49, PurchaseRefusal::TooFewCoins, 1,
     49},
    {"MachineEveryAnchorTaken", UpgradeKind::Machine, Setup::EveryAnchorTaken, 1000,
     PurchaseRefusal::Rule, 1, 1000},
    {"MachineBought", UpgradeKind::Machine, Setup::Plain, 1000, PurchaseRefusal::None, 2, 950},
    {"IncomeTooFewCoins", UpgradeKind::Income, Setup::Plain, 39, PurchaseRefusal::TooFewCoins, 1,
     39},
    {"IncomeAtItsLastLevel", UpgradeKind::Income, Setup::LastLevel, 1000, PurchaseRefusal::MaxLevel,
     2, 1000},
    {"IncomeBought", UpgradeKind::Income, Setup::Plain, 1000, PurchaseRefusal::None, 2, 960},
    {"PopularityTooFewCoins", UpgradeKind::Popularity, Setup::Plain, 29,
     PurchaseRefusal::TooFewCoins, 0, 29},
    {"PopularityWhileABoostRuns", UpgradeKind::Popularity, Setup::BoostRunning, 1000,
     PurchaseRefusal::Rule, 1, 970},
    {"PopularityBought", UpgradeKind::Popularity, Setup::Plain, 1000, PurchaseRefusal::None, 1,
     970},
    {"ChefMergeTooFewCoins", UpgradeKind::Chef2, Setup::Plain, 149, PurchaseRefusal::TooFewCoins, 0,
     149},
    {"ChefMergeWithNoLevelOneChef", UpgradeKind::Chef2, Setup::NoLevelOneAgent, 1000,
     PurchaseRefusal::Rule, 1, 1000},
    {"ChefMergeBought", UpgradeKind::Chef2, Setup::Plain, 1000, PurchaseRefusal::None, 1, 850},
    {"MachineMergeTooFewCoins", UpgradeKind::Machine2, Setup::Plain, 199,
     PurchaseRefusal::TooFewCoins, 0, 199},
    {"MachineMergeWithNoLevelOneMachine", UpgradeKind::Machine2, Setup::NoLevelOneAgent, 1000,
     PurchaseRefusal::Rule, 1, 1000},
    {"MachineMergeBought", UpgradeKind::Machine2, Setup::Plain, 1000, PurchaseRefusal::None, 1,
     800},
};

// The agents in the scene and their levels, to see that a refusal changed nothing.
std::vector<int> Kitchen(const Coordinator& d) {
  std::vector<int> levels;
  for (const auto& chef : d.Chefs()) levels.push_back(chef->level);
  levels.push_back(-1);
  for (const auto& machine : d.Machines()) levels.push_back(machine->level);
  return levels;
}

class PurchaseRulesTest : public testing_support::DirectorFixture,
                          public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PurchaseRulesTest, TheButtonAndThePurchaseFollowOneRule) {
  const RuleCase& c = GetParam();
  progress().coins = c.coins;
  if (c.setup == Setup::NoLevelOneAgent) progress().SetLevel(c.kind, 1);
  if (c.setup == Setup::LastLevel) progress().SetLevel(c.kind, 2);
  Coordinator& d = Build();
  RunFrames(1);
  // The developer commands add agents outside the rules.
  if (c.setup == Setup::EveryCounterTaken) d.AddChef();
  if (c.setup == Setup::EveryAnchorTaken) {
    d.AddMachine();
    d.AddMachine();
  }
  if (c.setup == Setup::BoostRunning) {
    ASSERT_TRUE(d.UpgradePopularity());
  }
  const std::vector<int> before = Kitchen(d);

  EXPECT_EQ(d.CanBuy(c.kind).refusal, c.refusal);
  const bool allowed = c.refusal == PurchaseRefusal::None;
  EXPECT_EQ(screens.buttons[c.kind].enabled, allowed) << "the button shows the same verdict";
  EXPECT_EQ(screens.buttons[c.kind].refusal, c.refusal) << "and the same reason";
  EXPECT_EQ(d.Buy(c.kind), allowed);
  EXPECT_EQ(progress().coins, c.coinsAfter);
  EXPECT_EQ(progress().GetLevel(c.kind), c.levelAfter);
  EXPECT_EQ(screens.coins, c.coinsAfter);
  if (!allowed) {
    EXPECT_EQ(Kitchen(d), before) << "a refusal changes nothing in the kitchen";
  }
  if (allowed && c.kind == UpgradeKind::Chef) {
    EXPECT_EQ(d.Chefs().size(), 2u);
  }
  if (allowed && c.kind == UpgradeKind::Machine) {
    EXPECT_EQ(d.Machines().size(), 2u);
  }
  if (allowed && c.kind == UpgradeKind::Chef2) {
    EXPECT_EQ(d.Chefs()[0]->level, 2);
  }
  if (allowed && c.kind == UpgradeKind::Machine2) {
    EXPECT_EQ(d.Machines()[0]->level, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PurchaseRulesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
