#pragma once
// The screen switchboard: the director and the level manager show things only through it.
// For now it forwards to stand-in screens that draw nothing (see InGameScreen.h). It is the
// director's screens (registered at Initialize).
#include "flow/Singleton.h"
#include "simulation/director/DirectorScreens.h"
#include "ui/InGameScreenState.h"

namespace game_ui {

class UIManager : public flow::Singleton<UIManager>, public simulation::DirectorScreens {
 public:
  static constexpr const char* kTypeName = "UIManager";

  // Activates the canvas.
  void Initialize() override;

  void ShowInGameScreen(int levelIndex, int totalCoinCount);
  void HideInGameScreen();

  void UpdateCoinCount(int32_t coins) override;
  void UpdateChefUpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void UpdateMachineUpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void UpdateIncomeUpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void UpdatePopularityUpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void UpdateChef2UpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void UpdateMachine2UpgradeButton(int32_t level, int32_t price, bool enabled) override;
  void ShowPopularityBoost() override;
  void HidePopularityBoost() override;
  void UpdatePopularityBoost(float duration, float remainingDuration) override;
  void ShowNewChefPopup() override;
  void ShowNewMachinePopup() override;
  void ShowTapTutorial() override;
  void HideTapTutorial() override;
  void ShowUpgradeTutorial() override;
  void HideUpgradeTutorial() override;

  bool IsCanvasActive() const { return canvasActive; }
  const InGameScreenState& GetInGameScreen() const { return inGameScreen; }

 private:
  bool canvasActive = false;
  InGameScreenState inGameScreen;
};

}  // namespace game_ui
