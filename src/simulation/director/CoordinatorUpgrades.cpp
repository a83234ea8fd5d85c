// The purchases: one rule check for every caller, then one path that saves the new level and
// the new balance, applies the kind's effect, refreshes the screens and tests for the level's
// completion.
#include <algorithm>
#include <limits>

#include "simulation/director/Coordinator.h"

namespace simulation {

using content::UpgradeKind;

PurchaseCheck Coordinator::CanBuy(UpgradeKind kind) const {
  ProgressStore& progress = Links().Progress();
  PurchaseCheck check;
  check.price = GetNextLevelPrice(upgrades[kind], progress.GetLevel(kind),
                                  content::Info(kind).reuseLastUpgrade);
  // The button's own rule: what the purchase needs in the kitchen to do anything.
  bool rule = true;
  switch (kind) {
    case UpgradeKind::Chef:
      rule = chefs.size() < counterPositions.size();
      break;
    case UpgradeKind::Machine:
      rule = machines.size() < machinePositions.size();
      break;
    case UpgradeKind::Income:
      break;
    case UpgradeKind::Popularity:
      rule = !isPopularityBoost;
      break;
    case UpgradeKind::Chef2:
      rule = GetChef(1) != nullptr;
      break;
    case UpgradeKind::Machine2:
      rule = GetMachine(1) != nullptr;
      break;
  }
  if (isPaused) {
    check.refusal = PurchaseRefusal::Paused;
  } else if (check.price < 0 || progress.GetLevel(kind) == std::numeric_limits<int32_t>::max()) {
    // No further tier; and a saved level at the top of its range never wraps.
    check.price = -1;
    check.refusal = PurchaseRefusal::MaxLevel;
  } else if (!rule) {
    check.refusal = PurchaseRefusal::Rule;
  } else if (progress.GetCoins() < check.price) {
    check.refusal = PurchaseRefusal::TooFewCoins;
  } else {
    check.refusal = PurchaseRefusal::None;
  }
  return check;
}

bool Coordinator::Buy(UpgradeKind kind) {
  const PurchaseCheck check = CanBuy(kind);
  if (!check.Allowed()) return false;
  ProgressStore& progress = Links().Progress();
  const int32_t level = progress.GetLevel(kind);
  progress.SetLevel(kind, level + 1);
  // CanBuy saw coins >= price >= 0, so this stays in range.
  progress.SetCoins(progress.GetCoins() - check.price);
  Links().Sounds().Cue(kind == UpgradeKind::Popularity ? Sound::BoostStart
                       : kind == UpgradeKind::Chef2 || kind == UpgradeKind::Machine2
                           ? Sound::Merge
                           : Sound::Purchase);
  ApplyPurchase(kind, level);
  return true;
}

void Coordinator::ApplyPurchase(UpgradeKind kind, int32_t level) {
  ProgressStore& progress = Links().Progress();
  switch (kind) {
    case UpgradeKind::Chef:
      AddChef();
      break;
    case UpgradeKind::Machine:
      AddMachine();
      break;
    case UpgradeKind::Income:
      break;
    case UpgradeKind::Popularity: {
      // The boost lasts the next tier's seconds (the last tier's past the end).
      const content::UpgradeTable& table = upgrades[kind];
      const size_t tier =
          std::min(static_cast<size_t>(level > 0 ? level : 0) + 1, table.size() - 1);
      StartRoutine(BoostPopularity(table[tier].value));
      UpdateUI();
      if (!progress.GetTutorial2Finished()) {
        Links().Screens().HideUpgradeTutorial();
        progress.SetTutorial2Finished(true);
      }
      return;  // a boost does not count towards completion
    }
    case UpgradeKind::Chef2:
      if (Chef* chef = GetChef(1)) chef->Upgrade();
      break;
    case UpgradeKind::Machine2:
      if (Machine* machine = GetMachine(1)) machine->Upgrade();
      break;
  }
  UpdateUI();
  CheckLevelFinished();
  // The first merge of each kind introduces the new agent.
  if (level == 0 && kind == UpgradeKind::Chef2) Links().Screens().ShowNewChefPopup();
  if (level == 0 && kind == UpgradeKind::Machine2) Links().Screens().ShowNewMachinePopup();
}

}  // namespace simulation
