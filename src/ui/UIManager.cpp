#include "ui/UIManager.h"

#include "engine/scene/World.h"
#include "simulation/director/DirectorLinks.h"

namespace game_ui {

void UIManager::Initialize() {
  canvasActive = true;
  GetWorld().GetSystem<simulation::DirectorLinks>().SetScreens(this);
}

void UIManager::ShowInGameScreen(int levelIndex, int totalCoinCount) {
  inGameScreen.Show(levelIndex, totalCoinCount);
}

void UIManager::HideInGameScreen() { inGameScreen.Hide(); }

void UIManager::UpdateCoinCount(int32_t coins) { inGameScreen.UpdateCoinCount(coins); }

void UIManager::UpdateChefUpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Chef, {level, price, enabled});
}

void UIManager::UpdateMachineUpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Machine, {level, price, enabled});
}

void UIManager::UpdateIncomeUpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Income, {level, price, enabled});
}

void UIManager::UpdatePopularityUpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Popularity, {level, price, enabled});
}

void UIManager::UpdateChef2UpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Chef2, {level, price, enabled});
}

void UIManager::UpdateMachine2UpgradeButton(int32_t level, int32_t price, bool enabled) {
  inGameScreen.UpdateButton(UpgradeKind::Machine2, {level, price, enabled});
}

void UIManager::ShowPopularityBoost() { inGameScreen.SetPopularityBoostShown(true); }

void UIManager::HidePopularityBoost() { inGameScreen.SetPopularityBoostShown(false); }

void UIManager::UpdatePopularityBoost(float duration, float remainingDuration) {
  inGameScreen.UpdatePopularityBoost(duration, remainingDuration);
}

void UIManager::ShowNewChefPopup() { inGameScreen.ShowPopup(Popup::NewChef); }

void UIManager::ShowNewMachinePopup() { inGameScreen.ShowPopup(Popup::NewMachine); }

void UIManager::ShowTapTutorial() { inGameScreen.SetTapTutorialShown(true); }

void UIManager::HideTapTutorial() { inGameScreen.SetTapTutorialShown(false); }

void UIManager::ShowUpgradeTutorial() { inGameScreen.SetUpgradeTutorialShown(true); }

void UIManager::HideUpgradeTutorial() { inGameScreen.SetUpgradeTutorialShown(false); }

}  // namespace game_ui
