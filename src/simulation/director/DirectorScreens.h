#pragma once
// Where the director pushes every value the player sees. Screens hold no rules: each call
// shows what it is given. Every call does nothing by default, so a world without screens
// (headless tools, tests) needs no implementation.
#include <cstdint>

#include "content/UpgradeKind.h"

namespace simulation {

class DirectorScreens {
 public:
  virtual void UpdateCoinCount(int32_t /*coins*/) {}
  // One purchase's button: the saved level, the next price (-1: no further level) and why it
  // cannot be pressed now (None: it can).
  virtual void UpdateUpgradeButton(content::UpgradeKind /*kind*/, int32_t /*level*/,
                                   int32_t /*price*/, content::PurchaseRefusal /*refusal*/) {}
  virtual void ShowPopularityBoost() {}
  virtual void HidePopularityBoost() {}
  // The boost's length and the time elapsed since it began.
  virtual void UpdatePopularityBoost(float /*duration*/, float /*elapsed*/) {}
  virtual void ShowNewChefPopup() {}
  virtual void ShowNewMachinePopup() {}
  virtual void ShowTapTutorial() {}
  virtual void HideTapTutorial() {}
  virtual void ShowUpgradeTutorial() {}
  virtual void HideUpgradeTutorial() {}

 protected:
  ~DirectorScreens() = default;
};

}  // namespace simulation
