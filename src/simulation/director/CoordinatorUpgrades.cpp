// The six purchases: check the price against the saved balance, save the new level and the
// new balance, apply the effect, refresh the screens, and test for the level's completion.
#include <algorithm>

#include "simulation/director/Coordinator.h"

namespace simulation {

bool Coordinator::BuyLevel(const std::vector<UpgradeScriptableObject>& table, int32_t level,
                           void (ProgressStore::*setLevel)(int32_t)) {
  ProgressStore& progress = Links().Progress();
  const int32_t coins = progress.GetCoins();
  const int32_t price = GetNextLevelPrice(table, level, false);
  if (price == -1 || coins < price) return false;
  (progress.*setLevel)(level + 1);
  progress.SetCoins(coins - price);
  return true;
}

bool Coordinator::UpgradeChef() {
  if (isPaused) return false;
  if (!BuyLevel(chefUpgrades, Links().Progress().GetChefLevel(), &ProgressStore::SetChefLevel)) {
    return false;
  }
  AddChef();
  UpdateUI();
  CheckLevelFinished();
  return true;
}

bool Coordinator::UpgradeMachine() {
  if (isPaused) return false;
  // With every anchor taken the machine could not be built: refuse before taking the coins.
  if (machines.size() >= machinePositions.size()) return false;
  if (!BuyLevel(machineUpgrades, Links().Progress().GetMachineLevel(),
                &ProgressStore::SetMachineLevel)) {
    return false;
  }
  AddMachine();
  UpdateUI();
  CheckLevelFinished();
  return true;
}

bool Coordinator::UpgradeIncome() {
  if (isPaused) return false;
  if (!BuyLevel(incomeUpgrades, Links().Progress().GetIncomeLevel(),
                &ProgressStore::SetIncomeLevel)) {
    return false;
  }
  UpdateUI();
  CheckLevelFinished();
  return true;
}

bool Coordinator::MergeChefs() {
  if (isPaused) return false;
  const int32_t level = Links().Progress().GetChef2Level();
  if (!BuyLevel(chef2Upgrades, level, &ProgressStore::SetChef2Level)) return false;
  if (Chef* chef = GetChef(1)) chef->Upgrade();
  UpdateUI();
  CheckLevelFinished();
  if (level == 0) Links().Screens().ShowNewChefPopup();
  return true;
}

bool Coordinator::MergeMachines() {
  if (isPaused) return false;
  const int32_t level = Links().Progress().GetMachine2Level();
  if (!BuyLevel(machine2Upgrades, level, &ProgressStore::SetMachine2Level)) return false;
  if (Machine* machine = GetMachine(1)) machine->Upgrade();
  UpdateUI();
  CheckLevelFinished();
  if (level == 0) Links().Screens().ShowNewMachinePopup();
  return true;
}

bool Coordinator::UpgradePopularity() {
  if (isPaused) return false;
  ProgressStore& progress = Links().Progress();
  const int32_t coins = progress.GetCoins();
  const int32_t level = progress.GetPopularityLevel();
  const int32_t price = GetNextLevelPrice(popularityUpgrades, level, true);
  if (price == -1 || coins < price) return false;
  progress.SetPopularityLevel(level + 1);
  progress.SetCoins(coins - price);
  const size_t tier =
      std::min(static_cast<size_t>(level > 0 ? level : 0) + 1, popularityUpgrades.size() - 1);
  StartRoutine(BoostPopularity(popularityUpgrades[tier].value));
  UpdateUI();
  if (!progress.GetTutorial2Finished()) {
    Links().Screens().HideUpgradeTutorial();
    progress.SetTutorial2Finished(true);
  }
  return true;
}

}  // namespace simulation
