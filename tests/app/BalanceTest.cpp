// The stall levels' price tables against a simple player: one who taps now and then and buys
// the cheapest thing they can afford whenever they can. Such a player should finish a stall
// level in 10 to 20 minutes of play. Game time, seeded: the same every run.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/curbside/GameSession.h"
#include "content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectorStats.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using simulation::Coordinator;

constexpr double kTapEverySeconds = 4.0;
constexpr double kLookEverySeconds = 1.0;
constexpr double kGiveUpSeconds = 60.0 * 60.0;

// Tries the cheapest upgrade the buttons would allow; a boost only when no upgrade is
// affordable and the coins would cover the boost twice, so the player saves up too.
int32_t BoostPriceIfAffordableTwice(const Coordinator& d, const flow::StateManager& s) {
  const int32_t price = Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Popularity],
                                                       s.GetPopularityLevel(), true);
  return price >= 0 && s.GetCoins() >= 2 * price ? price : -1;
}

bool BuyCheapest(Coordinator& d, const flow::StateManager& s) {
  struct Option {
    int32_t price;
    bool (Coordinator::*buy)();
  };
  const int32_t coins = s.GetCoins();
  const Option options[] = {
      {d.Chefs().size() < d.counterPositions.size()
           ? Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Chef],
                                            s.GetChefLevel(), false)
           : -1,
       &Coordinator::UpgradeChef},
      {d.Machines().size() < d.machinePositions.size()
           ? Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Machine],
                                            s.GetMachineLevel(), false)
           : -1,
       &Coordinator::UpgradeMachine},
      {Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Income], s.GetIncomeLevel(),
                                      false),
       &Coordinator::UpgradeIncome},
      {d.IsPopularityBoost() ? -1 : BoostPriceIfAffordableTwice(d, s),
       &Coordinator::UpgradePopularity},
      {d.GetChef(1) != nullptr
           ? Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Chef2],
                                            s.GetChef2Level(), false)
           : -1,
       &Coordinator::MergeChefs},
      {d.GetMachine(1) != nullptr
           ? Coordinator::GetNextLevelPrice(d.upgrades[content::UpgradeKind::Machine2],
                                            s.GetMachine2Level(), false)
           : -1,
       &Coordinator::MergeMachines},
  };
  const Option* best = nullptr;
  for (const Option& option : options) {
    if (option.price < 0 || option.price > coins) continue;
    const bool boost = option.buy == &Coordinator::UpgradePopularity;
    const bool bestIsBoost = best != nullptr && best->buy == &Coordinator::UpgradePopularity;
    // Any upgrade before a boost; among upgrades, the cheapest.
    if (best == nullptr || (bestIsBoost && !boost) ||
        (boost == bestIsBoost && option.price < best->price)) {
      best = &option;
    }
  }
  return best != nullptr && (d.*(best->buy))();
}

// Game seconds until the level's completion event, or nothing within the hour.
std::optional<double> PlayUntilFinished(int level) {
  testing_support::TempFolder folder;
  std::string error;
  auto session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, level}, &error);
  if (!session) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  engine::World& world = session->World();
  const auto& stats = world.GetSystem<simulation::DirectorStats>();
  double nextTap = kTapEverySeconds;
  double nextLook = kLookEverySeconds;
  while (world.GetTime().Clock() < kGiveUpSeconds && stats.completedAt < 0.0) {
    world.Step(engine::kFixedStep);
    const double now = world.GetTime().Clock();
    Coordinator* director = session->Director();
    const flow::StateManager* state = flow::StateManager::Instance();
    if (director == nullptr || state == nullptr) continue;
    if (now >= nextTap) {
      nextTap += kTapEverySeconds;
      auto& input = world.GetSystem<engine::InputSystem>();
      input.QueueFingerDown(0, engine::Vec2(270, 480));
      input.QueueFingerUp(0, engine::Vec2(270, 480));
    }
    if (now >= nextLook) {
      nextLook += kLookEverySeconds;
      while (BuyCheapest(*director, *state)) {
      }
    }
  }
  if (stats.completedAt < 0.0) {
    if (const flow::StateManager* s = flow::StateManager::Instance()) {
      ADD_FAILURE() << "after an hour: chef " << s->GetChefLevel() << ", machine "
                    << s->GetMachineLevel() << ", income " << s->GetIncomeLevel() << ", merges "
                    << s->GetChef2Level() << "/" << s->GetMachine2Level() << ", boosts "
                    << s->GetPopularityLevel() << ", coins " << s->GetCoins() << ", served "
                    << stats.ordersServed;
    }
    return std::nullopt;
  }
  return stats.completedAt;
}

// Every stall level of the shipped game.json, so a new level is checked as it is added. Truck
// levels grow by segments bought in the world and have an economy of their own.
std::vector<int> StallLevels() {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  std::vector<int> levels;
  if (!loaded.Ok()) return levels;
  for (size_t i = 0; i < loaded.content.levels.size(); ++i) {
    if (!loaded.content.levels[i]->truck.has_value()) levels.push_back(static_cast<int>(i));
  }
  return levels;
}

class Balance : public testing::TestWithParam<int> {};

TEST(BalanceLevels, TheShippedGameHasStallLevels) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  EXPECT_FALSE(StallLevels().empty());
}

TEST_P(Balance, AStallLevelTakesTenToTwentyMinutesOfPlay) {
  testing_support::LogCapture log;
  const int level = GetParam();
  const std::optional<double> finished = PlayUntilFinished(level);
  ASSERT_TRUE(finished.has_value()) << "not finished within the hour";
  std::printf("level %d finished after %.1f minutes\n", level, *finished / 60.0);
  EXPECT_GE(*finished, 10.0 * 60.0);
  EXPECT_LE(*finished, 20.0 * 60.0);
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(StallLevels, Balance, testing::ValuesIn(StallLevels()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "level" + std::to_string(info.param);
                         });

}  // namespace
