// The two one-time hints: tap to speed up, and buy an upgrade. Each ends for good once its
// flag is saved.
#include "simulation/director/Coordinator.h"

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

}  // namespace simulation
