// What each strategy wants next from one small shop, and from the same shop with no coins.
#include "app/sim/Strategy.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// chef 40, machine 25 and a boost 15 are affordable; income 90 and the chef merge 80 are not.
sim::Shop SmallShop(bool coins) {
  sim::Shop shop;
  shop.coins = coins ? 50 : 0;
  shop.items = {
      {"chef", 40, coins, true, 0.5},        // return 0.51 / 40
      {"machine", 25, coins, true, 0.0},     // return 0.01 / 25
      {"income", 90, false, true, 0.25},     // return 0.26 / 90
      {"popularity", 15, coins, false, 0.0},
      {"chef2", 80, false, true, 0.25},
  };
  return shop;
}

struct Case {
  const char* strategy;
  bool coins;
  std::optional<std::string> wanted;
};

TEST(Strategy, EachWantsItsOwnNextItem) {
  const Case cases[] = {
      {"greedy", true, "machine"},       // the cheapest affordable, boosts aside
      {"greedy", false, std::nullopt},   // nothing affordable: waits
      {"return", true, "chef"},          // the best return per coin
      {"return", false, "chef"},         // saves for it
      {"saver", true, "income"},         // the dearest, affordable or not
      {"saver", false, "income"},
      {"booster", true, "popularity"},   // a boost first
      {"booster", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.strategy) + (c.coins ? " with coins" : " without"));
    const auto strategy = sim::MakeStrategy(c.strategy);
    ASSERT_NE(strategy, nullptr);
    const sim::Shop shop = SmallShop(c.coins);
    const std::optional<size_t> choice = strategy->Choose(shop);
    ASSERT_EQ(choice.has_value(), c.wanted.has_value());
    if (choice) {
      EXPECT_EQ(shop.items[*choice].name, *c.wanted);
    }
  }
}

TEST(Strategy, BoosterBuysUpgradesOnceNoBoostIsAffordable) {
  sim::Shop shop = SmallShop(true);
  shop.items[3].affordable = false;  // a boost is running, or costs too much
  const std::optional<size_t> choice = sim::MakeStrategy("booster")->Choose(shop);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(shop.items[*choice].name, "machine");
}

TEST(Strategy, AffordabilityCountsOnlyWhatLeadsToCompletion) {
  sim::Shop shop = SmallShop(false);
  shop.items[3].affordable = true;  // only a boost
  EXPECT_FALSE(shop.AnyProgressAffordable());
  shop.items[4].affordable = true;
  EXPECT_TRUE(shop.AnyProgressAffordable());
}

TEST(Strategy, UnknownNamesMakeNothing) {
  EXPECT_EQ(sim::MakeStrategy("cheapest"), nullptr);
  for (const std::string& name : sim::BuiltInStrategies()) {
    EXPECT_NE(sim::MakeStrategy(name), nullptr) << name;
  }
}

}  // namespace
