// The two one-time hints (tap to speed up, buy an upgrade), each ended for good once its flag
// is saved, and the level-completion test, which fires once per saved progress.
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectorStats.h"

namespace simulation {

void Coordinator::HandleTapTutorial() {
  if (Links().Progress().GetTutorial1Finished()) {
    Links().Screens().HideTapTutorial();
  } else {
    Links().Screens().ShowTapTutorial();
  }
}

void Coordinator::HandleUpgradeTutorial() {
  if (Links().Progress().GetTutorial2Finished()) {
    Links().Screens().HideUpgradeTutorial();
  } else {
    Links().Screens().ShowUpgradeTutorial();
  }
}

void Coordinator::CheckLevelFinished() {
  ProgressStore& progress = Links().Progress();
  const auto size = [](const std::vector<UpgradeScriptableObject>& table) {
    return static_cast<int64_t>(table.size());
  };
  // Chef, machine and income at the end of their tables; each merge one short of its end.
  const bool finished = !progress.GetHasFinished() &&
                        progress.GetChefLevel() >= size(chefUpgrades) &&
                        progress.GetMachineLevel() >= size(machineUpgrades) &&
                        progress.GetIncomeLevel() >= size(incomeUpgrades) &&
                        progress.GetChef2Level() >= size(chef2Upgrades) - 1 &&
                        progress.GetMachine2Level() >= size(machine2Upgrades) - 1;
  if (!finished) return;
  GetWorld().GetSystem<DirectorStats>().completedAt = GetWorld().GetTime().Clock();
  if (Links().levelEnd) Links().levelEnd(true);
  progress.SetHasFinished(true);
}

}  // namespace simulation
