#pragma once
// Where the director pushes every value the player sees. Screens hold no rules: each call
// shows what it is given. Every call does nothing by default, so a world without screens
// (headless tools, tests) needs no implementation.
#include <cstdint>

namespace simulation {

class DirectorScreens {
 public:
  virtual void UpdateCoinCount(int32_t /*coins*/) {}
  // Each button: the saved level, the next price (-1: no further level) and whether it can be
  // pressed now.
  virtual void UpdateChefUpgradeButton(int32_t /*level*/, int32_t /*price*/, bool /*enabled*/) {}
  virtual void UpdateMachineUpgradeButton(int32_t /*level*/, int32_t /*price*/, bool /*enabled*/) {}
  virtual void UpdateIncomeUpgradeButton(int32_t /*level*/, int32_t /*price*/, bool /*enabled*/) {}
  virtual void UpdatePopularityUpgradeButton(int32_t /*level*/, int32_t /*price*/,
                                             bool /*enabled*/) {}
  virtual void UpdateChef2UpgradeButton(int32_t /*level*/, int32_t /*price*/, bool /*enabled*/) {}
  virtual void UpdateMachine2UpgradeButton(int32_t /*level*/, int32_t /*price*/, bool /*enabled*/) {
  }
  virtual void ShowPopularityBoost() {}
  virtual void HidePopularityBoost() {}
  // The boost's length and the time elapsed since it began.
  virtual void UpdatePopularityBoost(float /*duration*/, float /*remainingDuration*/) {}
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
