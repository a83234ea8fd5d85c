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
  if (progress.GetHasFinished()) return;
  // Each counted kind at most its allowance short of its table's end (chef, machine and
  // income at the end; each merge one short).
  bool finished = true;
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    const int32_t shortOfEnd = content::Info(kind).finishShortOfEnd;
    if (shortOfEnd < 0) continue;
    const int64_t needed = static_cast<int64_t>(upgrades[kind].size()) - shortOfEnd;
    if (progress.GetLevel(kind) < needed) finished = false;
  }
  if (!finished) return;
  GetWorld().GetSystem<DirectorStats>().completedAt = GetWorld().GetTime().Clock();
  if (Links().levelEnd) Links().levelEnd(true);
  progress.SetHasFinished(true);
}

}  // namespace simulation
