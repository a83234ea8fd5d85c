// Every level's price tables against a simple player: one who taps now and then and buys the
// cheapest thing they can afford whenever they can. Such a player should finish any level in
// 10 to 20 minutes of play: each level of game.json, and the first repeat of the first one
// (past the last template, at higher prices). A level after the first starts with the reward
// of the one before (a simple player spends the rest). Game time, seeded: the same every run.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/WholeFile.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "simulation/director/DirectorStats.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "truck/Truck.h"

namespace {

using simulation::Coordinator;

constexpr double kTapEverySeconds = 4.0;
constexpr double kLookEverySeconds = 1.0;
constexpr double kGiveUpSeconds = 60.0 * 60.0;

// What the player starts a level with: the reward of the level before.
constexpr int32_t kRewardCoins = 100;

// Buys the cheapest purchase the buttons would allow; a boost only when no upgrade is
// affordable and the coins would cover the boost twice, so the player saves up too. On a
// truck, a segment counts among the purchases while the chef or grill button lacks the room
// it needs (the rear offer first while it stands, then the front).
bool BuyCheapest(Coordinator& d, const flow::StateManager& s, truck::Truck* truck) {
  using content::UpgradeKind;
  const int32_t coins = s.GetCoins();
  std::optional<UpgradeKind> best;
  int32_t bestPrice = 0;
  for (UpgradeKind kind : content::kUpgradeKinds) {
    if (kind == UpgradeKind::Popularity) continue;
    const simulation::PurchaseCheck check = d.CanBuy(kind);
    if (check.Allowed() && (!best || check.price < bestPrice)) {
      best = kind;
      bestPrice = check.price;
    }
  }
  if (truck != nullptr && truck->CanAfford() && (!best || truck->upgradeTruckCost < bestPrice)) {
    const bool needsRoom = d.CanBuy(UpgradeKind::Chef).refusal == simulation::PurchaseRefusal::Rule ||
                           d.CanBuy(UpgradeKind::Machine).refusal == simulation::PurchaseRefusal::Rule;
    const engine::GameObject* front = truck->truckBuyPart.Get();
    if (needsRoom) {
      for (const auto& marker : truck->markers) {
        if (marker.Exists() && marker->GetGameObject().ActiveSelf()) {
          return truck->BuyTruckPart2(*marker);
        }
      }
      if (front != nullptr && front->ActiveInHierarchy()) return truck->BuyTruckPart();
    }
  }
  if (!best) {
    const simulation::PurchaseCheck boost = d.CanBuy(UpgradeKind::Popularity);
    if (boost.Allowed() && coins >= 2 * boost.price) best = UpgradeKind::Popularity;
  }
  return best && d.Buy(*best);
}

// Game seconds until the level's completion event, or nothing within the hour.
std::optional<double> PlayUntilFinished(int level) {
  testing_support::TempFolder folder;
  if (level > 0) {
    const std::string save = "{\"coins\":" + std::to_string(kRewardCoins) + "}";
    EXPECT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json", save).Ok());
  }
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
      truck::Truck* truck = world.FindObjectOfType<truck::Truck>();
      while (BuyCheapest(*director, *state, truck)) {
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

// Every level of the shipped game.json, so a new level is checked as it is added, and the
// first repeat of the first level.
std::vector<int> AllLevels() {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  std::vector<int> levels;
  if (!loaded.Ok()) return levels;
  for (size_t i = 0; i <= loaded.content.levels.size(); ++i) levels.push_back(static_cast<int>(i));
  return levels;
}

class Balance : public testing::TestWithParam<int> {};

TEST(BalanceLevels, TheShippedGameHasAStallAndATruckLevel) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  bool truck = false;
  for (const auto& level : loaded.content.levels) truck = truck || level->truck.has_value();
  EXPECT_TRUE(truck);
  EXPECT_GE(AllLevels().size(), 3u);
}

TEST_P(Balance, ALevelTakesTenToTwentyMinutesOfPlay) {
  testing_support::LogCapture log;
  const int level = GetParam();
  const std::optional<double> finished = PlayUntilFinished(level);
  ASSERT_TRUE(finished.has_value()) << "not finished within the hour";
  std::printf("level %d finished after %.1f minutes\n", level, *finished / 60.0);
  EXPECT_GE(*finished, 10.0 * 60.0);
  EXPECT_LE(*finished, 20.0 * 60.0);
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, Balance, testing::ValuesIn(AllLevels()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "level" + std::to_string(info.param);
                         });

}  // namespace
