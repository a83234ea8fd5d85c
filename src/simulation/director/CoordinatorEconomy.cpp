// The director's economy: a sale turned into coins, the upgrade tables' prices, and the values
// the screens show for coins and the six upgrade buttons.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectorStats.h"

namespace simulation {

namespace {

// The balance is a 32-bit field of the saved record: a sum past its range stops at the end
// instead of wrapping round to the other sign.
// coins + amount, held within the 32-bit balance; a NaN amount adds nothing.
int32_t SaturatedSum(int32_t coins, double amount) {
  if (!(amount == amount)) return coins;
  const double sum = static_cast<double>(coins) + amount;
  if (sum >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (sum <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(sum);
}

}  // namespace

int32_t Coordinator::GetNextLevelPrice(const content::UpgradeTable& upgrades, int32_t currentLevel,
                                       bool reuseLastUpgrade) {
  if (currentLevel >= 0 && static_cast<size_t>(currentLevel) < upgrades.size()) {
    return upgrades[static_cast<size_t>(currentLevel)].price;
  }
  if (reuseLastUpgrade && !upgrades.empty()) return upgrades.back().price;
  return -1;
}

void Coordinator::Pay(int price) {
  ProgressStore& progress = Links().Progress();
  float factor = 1.0f;
  const int64_t tier = static_cast<int64_t>(progress.GetIncomeLevel()) - 1;
  const content::UpgradeTable& incomeUpgrades = upgrades[content::UpgradeKind::Income];
  if (tier < 0 || incomeUpgrades.empty()) {
    engine::LogError("No income tier " + std::to_string(tier) + "; paying at factor 1");
  } else {
    // Past the table's end (levels carried from a longer table) the best tier holds.
    const size_t at = std::min(static_cast<size_t>(tier), incomeUpgrades.size() - 1);
    factor = incomeUpgrades[at].value;
  }
  const float amount = std::floor(factor * static_cast<float>(price));
  const int32_t before = progress.GetCoins();
  const int32_t after = SaturatedSum(before, static_cast<double>(amount));
  progress.SetCoins(after);
  if (after > before) Links().Sounds().Cue(Sound::Coin);
  GetWorld().GetSystem<DirectorStats>().coinsEarned += static_cast<int64_t>(after) - before;
  UpdateUI();
  HandleUpgradeTutorial();
}

engine::Routine Coordinator::BoostPopularity(float duration) {
  // Ends with the director, so `this` holds across the frames.
  float elapsed = 0.0f;
  isPopularityBoost = true;
  if (engine::GameObject* visuals = popularityBoostVisuals.Get()) visuals->SetActive(true);
  Links().Screens().UpdatePopularityBoost(duration, 0.0f);
  Links().Screens().ShowPopularityBoost();
  UpdateUI();
  while (elapsed < duration) {
    elapsed += GetWorld().GetTime().DeltaTime();
    Links().Screens().UpdatePopularityBoost(duration, elapsed);
    co_await engine::NextFrame();
  }
  isPopularityBoost = false;
  Links().Sounds().Cue(Sound::BoostEnd);
  if (engine::GameObject* visuals = popularityBoostVisuals.Get()) visuals->SetActive(false);
  Links().Screens().HidePopularityBoost();
  UpdateUI();
}

Chef* Coordinator::GetChef(int level) const {
  for (const engine::Ref<Chef>& ref : chefs) {
    if (Chef* chef = ref.Get(); chef != nullptr && chef->level == level) return chef;
  }
  return nullptr;
}

Machine* Coordinator::GetMachine(int level) const {
  for (const engine::Ref<Machine>& ref : machines) {
    if (Machine* machine = ref.Get(); machine != nullptr && machine->level == level) {
      return machine;
    }
  }
  return nullptr;
}

void Coordinator::UpdateUI() {
  ProgressStore& progress = Links().Progress();
  DirectorScreens& screens = Links().Screens();
  screens.UpdateCoinCount(progress.GetCoins());
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    const PurchaseCheck check = CanBuy(kind);
    screens.UpdateUpgradeButton(kind, progress.GetLevel(kind), check.price, check.refusal);
  }
}

}  // namespace simulation
